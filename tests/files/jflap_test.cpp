// JFLAP files: the automata, names and places read from hand-written files
// and from files JFLAP made, every refused shape with its message, files
// read, written and read again, and the order of the written transitions
// numbering the symbols as the automaton does.
#include "files/jflap.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include "files/load.h"
#include "files/save_as.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::failure;
using test::makeMealy;
using test::makeMoore;

std::string fixture(const std::string& name) {
  // The file is read in binary, so its bytes reach the reader unchanged.
  std::ifstream file(std::string(KVIRAL_TEST_DATA) + "/files/jflap/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  // A missing file gives an empty text, which is reported here under the fixture's name.
  EXPECT_FALSE(text.str().empty()) << name;
  return text.str();
}

JflapMachine read(const std::string& text) {
  // A failed read is reported through EXPECT. An empty machine is then returned so the rest of the
  // test can still run.
  Result<JflapMachine> machine = readJflap(text);
  EXPECT_EQ(failure(machine), std::nullopt);
  return machine ? std::move(machine).value() : JflapMachine{};
}

using Places = std::vector<std::optional<StatePlace>>;

TEST(JflapReading, HandWrittenMealyNumbersTheInitialStateFirstAndSymbolsAsTheyAppear) {
  const JflapMachine machine = read(fixture("mealy.jff"));
  // start, q0, q2; inputs b, a; outputs 1, 0; q0 on a gives no output.
  EXPECT_EQ(std::get<MealyAutomaton>(machine.automaton),
            makeMealy(2, {{{2, 1}, {3, 2}}, {{3, 2}, {2, 0}}, {{0, 0}, {1, 1}}}));
  // Inputs are numbered in the order they first appear in the file: b becomes 1 and a becomes 2.
  // In the table above, a cell {0, 0} means no transition.
  EXPECT_EQ(machine.extras.inputs, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(machine.extras.outputs, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(machine.extras.statesOf, AutomatonKind::Mealy);
  EXPECT_EQ(machine.extras.stateNames, (std::vector<std::string>{"start", "q0", "q2"}));
  // A fractional coordinate such as 200.5 is kept as it was read.
  EXPECT_EQ(machine.extras.places,
            (Places{StatePlace{50, 200.5}, StatePlace{100, 100}, StatePlace{200, 200}}));
}

TEST(JflapReading, HandWrittenMooreInTheOlderLayoutNumbersOutputsByTheStates) {
  const JflapMachine machine = read(fixture("moore.jff"));
  // odd, even, off; off has no output and no place.
  EXPECT_EQ(std::get<MooreAutomaton>(machine.automaton),
            makeMoore(2, {1, 2, 0}, {{2, 0}, {1, 3}, {3, 0}}));
  EXPECT_EQ(machine.extras.inputs, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(machine.extras.outputs, (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(machine.extras.statesOf, AutomatonKind::Moore);
  EXPECT_EQ(machine.extras.stateNames, (std::vector<std::string>{"odd", "even", "off"}));
  // The third state has no coordinates in the file, so its place is empty rather than a default
  // point.
  EXPECT_EQ(machine.extras.places, (Places{StatePlace{240, 80}, StatePlace{80, 80}, std::nullopt}));
}

TEST(JflapReading, FilesMadeByJflap) {
  const JflapMachine mealy = read(fixture("putflap_mealy.jff"));
  EXPECT_EQ(mealy.extras.inputs, (std::vector<std::string>{"l", "i", "d", "e", "j", "f", "c"}));
  EXPECT_EQ(mealy.extras.outputs,
            (std::vector<std::string>{"g", "h", "j", "k", "d", "i", "e", "l"}));
  EXPECT_EQ(mealy.extras.stateNames,
            (std::vector<std::string>{"q0", "q1", "q2", "q3", "q4", "q5"}));
  // A default MealyCell stands for a transition the file does not have. States q3 to q5 have none
  // at all.
  const MealyCell none{};
  EXPECT_EQ(std::get<MealyAutomaton>(mealy.automaton),
            makeMealy(8, {{{2, 1}, none, {4, 3}, none, none, {3, 8}, {5, 5}},
                          {none, none, none, {3, 4}, {3, 6}, none, none},
                          {none, {6, 2}, {4, 5}, none, none, {4, 7}, none},
                          {none, none, none, none, none, none, none},
                          {none, none, none, none, none, none, none},
                          {none, none, none, none, none, none, none}}));

  const JflapMachine moore = read(fixture("putflap_moore.jff"));
  EXPECT_EQ(moore.extras.inputs, (std::vector<std::string>{"j", "f", "e", "b", "i"}));
  EXPECT_EQ(moore.extras.outputs, (std::vector<std::string>{"f", "c", "i", "e", "d"}));
  // The second argument gives the marks of the six states, with states 4 and 5 sharing output 4. A
  // 0 in the next table is a missing transition.
  EXPECT_EQ(std::get<MooreAutomaton>(moore.automaton), makeMoore(5, {1, 2, 3, 4, 4, 5},
                                                                 {{2, 0, 0, 4, 0},
                                                                  {0, 0, 0, 0, 0},
                                                                  {0, 0, 0, 0, 0},
                                                                  {0, 0, 5, 0, 3},
                                                                  {0, 6, 0, 0, 0},
                                                                  {0, 0, 0, 0, 0}}));
  // Index 5 is the sixth state, the one whose place is checked.
  EXPECT_EQ(moore.extras.places[5], (StatePlace{50, 170}));
}

// The extras read again from a file written with `kept`: the same names, the
// same places where there were any, and a place for every other state.
void expectKept(const FileExtras& again, const FileExtras& kept) {
  EXPECT_EQ(again.inputs, kept.inputs);
  EXPECT_EQ(again.outputs, kept.outputs);
  EXPECT_EQ(again.statesOf, kept.statesOf);
  EXPECT_EQ(again.stateNames, kept.stateNames);
  ASSERT_EQ(again.places.size(), kept.places.size());
  for (std::size_t i = 0; i < kept.places.size(); ++i) {
    // Every state has a place after writing, even one that had none when read.
    EXPECT_TRUE(again.places[i]) << i;
    if (kept.places[i]) {
      EXPECT_EQ(again.places[i], kept.places[i]) << i;
    }
  }
}

class JflapRoundTrip : public testing::TestWithParam<const char*> {};

// Read, written with its extras and read again: the same automaton, names
// and places.
TEST_P(JflapRoundTrip, GivesTheSameAutomatonNamesAndPlaces) {
  const JflapMachine first = read(fixture(GetParam()));
  // jflapText is called on whichever automaton the variant holds, together with the extras read
  // from the first file.
  const std::string written =
      std::visit([&first](const auto& automaton) { return jflapText(automaton, first.extras); },
                 first.automaton);
  const JflapMachine again = read(written);
  EXPECT_EQ(again.automaton, first.automaton) << written;
  expectKept(again.extras, first.extras);
}

INSTANTIATE_TEST_SUITE_P(Files, JflapRoundTrip,
                         testing::Values("mealy.jff", "moore.jff", "putflap_mealy.jff",
                                         "putflap_moore.jff"));

// Every input and output used, written under names and read back: the same
// cells under those names; written again and read, the same automaton, for
// the order of the transitions numbers the symbols as the file did.
TEST(JflapWriting, RandomAutomataReadBackAsTheyWere) {
  // Inputs take the first five letters and outputs start at index 5. With at most 40 outputs, the
  // last index is 44, which is within the 52 letters.
  static constexpr std::string_view Letters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  // A fixed seed makes each of the 200 rounds the same on every run.
  std::mt19937 random(20261218);
  for (int round = 0; round < 200; ++round) {
    const int states = std::uniform_int_distribution(1, 9)(random);
    const int inputs = std::uniform_int_distribution(1, 5)(random);
    // There are at most states × inputs outputs, so each one fits in some cell. For example, 2
    // states and 3 inputs allow up to 6.
    const int outputs = std::uniform_int_distribution(1, std::min(states * inputs, 40))(random);
    std::uniform_int_distribution<int> state(1, states);
    MealyAutomaton mealy;
    ASSERT_TRUE(mealy.resize({states, inputs, outputs}));
    std::vector<int> cellOutputs(static_cast<std::size_t>(states * inputs));
    for (std::size_t i = 0; i < cellOutputs.size(); ++i)
      cellOutputs[i] = i < static_cast<std::size_t>(outputs) ? static_cast<int>(i) + 1
                                                             : state(random) % outputs + 1;
    std::shuffle(cellOutputs.begin(), cellOutputs.end(), random);
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x)
        mealy.setCell(q, x, state(random),
                      cellOutputs[static_cast<std::size_t>((q - 1) * inputs + x - 1)]);
    }
    FileExtras names;
    for (int x = 0; x < inputs; ++x)
      names.inputs.emplace_back(1, Letters[static_cast<std::size_t>(x)]);
    for (int y = 0; y < outputs; ++y)
      names.outputs.emplace_back(1, Letters[static_cast<std::size_t>(y) + 5]);
    // Reading numbers symbols in the order the file first shows them, which may differ from
    // mealy's numbering. Cells are therefore compared through the symbols' names.
    const JflapMachine first = read(jflapText(mealy, names));
    const auto& read1 = std::get<MealyAutomaton>(first.automaton);
    ASSERT_EQ(read1.counts(), mealy.counts());
    // Returns the 1-based position of name in all, or the list's size + 1 if it is absent.
    const auto numberOf = [](const std::vector<std::string>& all, const std::string& name) {
      return static_cast<int>(std::find(all.begin(), all.end(), name) - all.begin()) + 1;
    };
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        const MealyCell cell = read1.cell(q, x);
        // Input x of the read automaton is named first.extras.inputs[x - 1], and that name leads
        // back to its number in mealy.
        const MealyCell was = mealy.cell(q, numberOf(names.inputs, first.extras.inputs[x - 1]));
        EXPECT_EQ(cell.next, was.next);
        EXPECT_EQ(numberOf(names.outputs, first.extras.outputs[cell.output - 1]), was.output);
      }
    }
    // Written with its own extras, the read automaton must come back exactly as it is, extras
    // included, since the written order of transitions numbers the symbols the same way.
    const JflapMachine again = read(jflapText(read1, first.extras));
    EXPECT_EQ(again.automaton, first.automaton);
    EXPECT_EQ(again.extras, first.extras);

    MooreAutomaton moore;
    // With no more marks than states, every mark can be given to some state, as with the outputs
    // above.
    const int marks = std::min(outputs, states);
    ASSERT_TRUE(moore.resize({states, inputs, marks}));
    std::vector<int> stateMarks(static_cast<std::size_t>(states));
    for (std::size_t i = 0; i < stateMarks.size(); ++i)
      stateMarks[i] =
          static_cast<int>(i) < marks ? static_cast<int>(i) + 1 : state(random) % marks + 1;
    std::shuffle(stateMarks.begin(), stateMarks.end(), random);
    for (int q = 1; q <= states; ++q) {
      moore.setMark(q, stateMarks[static_cast<std::size_t>(q - 1)]);
      for (int x = 1; x <= inputs; ++x) moore.setNext(q, x, state(random));
    }
    // No extras are passed, so the symbols are written without names.
    const std::string mooreText = jflapText(moore);
    // Outputs are numbered by the states: the marks read back renumbered in
    // the order state 1, 2, ... first shows them.
    const MooreAutomaton back = std::get<MooreAutomaton>(read(mooreText).automaton);
    std::map<int, int> renumbered;
    for (int q = 1; q <= states; ++q)
      renumbered.try_emplace(moore.mark(q), static_cast<int>(renumbered.size()) + 1);
    for (int q = 1; q <= states; ++q) {
      EXPECT_EQ(back.mark(q), renumbered[moore.mark(q)]);
      for (int x = 1; x <= inputs; ++x) EXPECT_EQ(back.next(q, x), moore.next(q, x));
    }
  }
}

TEST(JflapWriting, NamesTheSymbolsWithoutNamesAndPlacesNewStatesApart) {
  // Two states of the file, two new ones; input 2 was named "1" by the
  // file, so the free name of input 1 is "2".
  FileExtras extras;
  // Input 1 is unnamed, and input 2 is named "1".
  extras.inputs = {"", "1"};
  extras.statesOf = AutomatonKind::Mealy;
  extras.stateNames = {"A", "B"};
  extras.places = {StatePlace{300, 40}, StatePlace{10, 20}};
  // Four states with two inputs, of which only the first two have names and places.
  const MealyAutomaton automaton =
      makeMealy(1, {{{2, 1}, {1, 0}}, {{3, 0}, {4, 1}}, {{4, 1}, {0, 0}}, {{1, 1}, {0, 1}}});
  const JflapMachine back = read(jflapText(automaton, extras));
  EXPECT_EQ(back.extras.inputs, (std::vector<std::string>{"2", "1"}));
  EXPECT_EQ(back.extras.outputs, (std::vector<std::string>{"1"}));
  // The two new states are named by their 0-based positions: q2 and q3.
  EXPECT_EQ(back.extras.stateNames, (std::vector<std::string>{"A", "B", "q2", "q3"}));
  ASSERT_EQ(back.extras.places.size(), 4U);
  EXPECT_EQ(back.extras.places[0], (StatePlace{300, 40}));
  EXPECT_EQ(back.extras.places[1], (StatePlace{10, 20}));
  // Four distinct coordinate pairs show that the new states were not placed on the old ones or on
  // each other.
  std::set<std::pair<double, double>> apart;
  for (const std::optional<StatePlace>& place : back.extras.places) {
    ASSERT_TRUE(place);
    apart.insert({place->x, place->y});
  }
  EXPECT_EQ(apart.size(), 4U);
  // The output without a next state is a step staying in state 4.
  EXPECT_EQ(std::get<MealyAutomaton>(back.automaton).cell(4, 2), (MealyCell{4, 1}));
}

TEST(JflapWriting, GivesMooreTransitionsTheOutputOfTheStateEntered) {
  // State 2 has mark 2, so the transition from state 1 into state 2 must carry output 2.
  const std::string text = jflapText(makeMoore(2, {1, 2}, {{2}, {0}}));
  EXPECT_NE(text.find("<type>moore</type>"), std::string::npos);
  EXPECT_NE(text.find("<output>1</output>"), std::string::npos);
  EXPECT_NE(text.find("<transout>2</transout>"), std::string::npos);
  EXPECT_NE(text.find("<initial />"), std::string::npos);
}

// Each refused case pairs a name, the file text, and the exact message the refusal must give.
struct RefusedCase {
  const char* name;
  std::string text;
  std::string message;
};

// gtest prints only the case's name here. These cases have no name generator, so this is where the
// name is seen.
void PrintTo(const RefusedCase& refused, std::ostream* out) {
  *out << refused.name;
}

class JflapRefusing : public testing::TestWithParam<RefusedCase> {};

TEST_P(JflapRefusing, NamesWhatIsAtFault) {
  const Result<JflapMachine> machine = readJflap(GetParam().text);
  ASSERT_FALSE(machine);
  EXPECT_EQ(machine.error().message, GetParam().message);
}

// The file has two states: q0 with id 0, which is initial, and q1 with id 1. The body is placed
// inside <automaton>.
std::string mealyFile(const std::string& body) {
  return "<structure><type>mealy</type><automaton>"
         "<state id=\"0\" name=\"q0\"><initial/></state><state id=\"1\" name=\"q1\"/>" +
         body + "</automaton></structure>";
}

// Builds one Mealy transition with the from and to ids, the symbol read and the symbol written.
std::string transition(const std::string& from, const std::string& to, const std::string& read,
                       const std::string& out) {
  return "<transition><from>" + from + "</from><to>" + to + "</to><read>" + read +
         "</read><transout>" + out + "</transout></transition>";
}

// The character entity in BlankSymbolRead arrives as a carriage return and is shown that way in
// the message. In SameId, " 0 " clashes with "0", so ids are compared without the spaces.
// UnknownState names the unknown target by its id. In NoId, a state placed directly under
// <structure> is still read.
INSTANTIATE_TEST_SUITE_P(
    Shapes, JflapRefusing,
    testing::Values(
        RefusedCase{"Nondeterministic",
                    mealyFile(transition("0", "0", "a", "x") + transition("0", "1", "a", "y")),
                    "из состояния q0 два перехода по «a»: в q0 и в q1 — автомат недетерминирован"},
        RefusedCase{"SeveralSymbolsRead", mealyFile(transition("1", "0", "ab", "x")),
                    "переход из q1 в q0 по «ab» читает несколько символов сразу, а шаг автомата "
                    "читает один"},
        RefusedCase{"Lambda", mealyFile(transition("0", "1", "", "x")),
                    "переход из q0 в q1 по «» ничего не читает (пустой переход, λ), а каждый шаг "
                    "автомата читает один входной символ"},
        RefusedCase{"SeveralSymbolsWritten", mealyFile(transition("0", "1", "a", "xy")),
                    "переход из q0 в q1 по «a» выдаёт «xy» — несколько символов, а шаг автомата "
                    "Мили выдаёт один"},
        RefusedCase{"BlankSymbolRead", mealyFile(transition("0", "1", "&#13;", "x")),
                    "переход из q0 в q1 по «\r» читает пробел или управляющий символ"},
        RefusedCase{"BlankSymbolWritten", mealyFile(transition("0", "1", "a", "&#32;")),
                    "переход из q0 в q1 по «a» выдаёт пробел или управляющий символ"},
        RefusedCase{"UnknownState", mealyFile(transition("0", "7", "a", "x")),
                    "переход из q0 в id=7 по «a»: нет состояния с id «7»"},
        RefusedCase{"NoInitialState",
                    "<structure><type>mealy</type><automaton><state id=\"0\" name=\"q0\"/>"
                    "</automaton></structure>",
                    "нет начального состояния (<initial/>)"},
        RefusedCase{"TwoInitialStates",
                    "<structure><type>moore</type><automaton><state id=\"0\" name=\"q0\"><initial/>"
                    "</state><state id=\"1\"><initial/></state></automaton></structure>",
                    "два начальных состояния: q0 и q1"},
        RefusedCase{"SameId",
                    "<structure><type>mealy</type><automaton><state id=\"0\"><initial/></state>"
                    "<state id=\" 0 \"/></automaton></structure>",
                    "два состояния с id «0»"},
        RefusedCase{
            "NoId",
            "<structure><type>mealy</type><state name=\"q9\"><initial/></state></structure>",
            "у состояния «q9» нет id"},
        RefusedCase{"MooreOutputOfSeveralSymbols",
                    "<structure><type>moore</type><automaton><state id=\"0\" name=\"q0\"><initial/>"
                    "<output>10</output></state></automaton></structure>",
                    "состояние q0 выдаёт «10» — несколько символов, а автомат Мура выдаёт в "
                    "состоянии один символ"},
        RefusedCase{"MooreTransitionOutputNotTheStates",
                    "<structure><type>moore</type><automaton><state id=\"0\" name=\"q0\"><initial/>"
                    "<output>1</output></state>" +
                        transition("0", "0", "a", "0") + "</automaton></structure>",
                    "переход из q0 в q0 по «a» выдаёт «0», а состояние q0, в которое он ведёт, — "
                    "«1»"},
        RefusedCase{"AnotherType", "<structure><type>fa</type><automaton/></structure>",
                    "файл JFLAP с автоматом типа «fa», а читаются только автоматы Мили (mealy) и "
                    "Мура (moore)"},
        RefusedCase{"Jflap8Layout",
                    "<structure type=\"editor_panel\"><structure type=\"mealy_machine\"/>"
                    "</structure>",
                    "файл в собственной разметке JFLAP 8 (<structure type=\"editor_panel\">) не "
                    "читается; читаются файлы JFLAP 7, которые понимает и JFLAP 8"},
        RefusedCase{"NoType", "<structure><automaton/></structure>",
                    "в файле JFLAP не указан тип автомата (<type>)"},
        RefusedCase{"NotJflap", "<?xml version=\"1.0\"?>\n<svg/>",
                    "это не файл JFLAP: в нём нет элемента <structure>"},
        RefusedCase{"Empty", "", "неверный XML: нет ни одного элемента"},
        RefusedCase{"UnclosedElement", "<structure>\n<type>mealy</type>\n<automaton>\n</structure>",
                    "неверный XML: строка 4: закрывающий тег не того элемента, что открыт"},
        RefusedCase{"BrokenTag", "<structure>\n<type mealy</type></structure>",
                    "неверный XML: строка 2: неверный атрибут"},
        RefusedCase{"NotXmlAtAll", "1 2\n3 4\n", "неверный XML: нет ни одного элемента"}));

TEST(JflapRefusing, TooManySymbols) {
  std::string states;
  std::string transitions;
  for (int i = 0; i < 256; ++i) {
    std::string symbol;
    // Symbol i is the two bytes 0xC4 + i / 64 and 0x80 + i % 64, so all 256 symbols differ. That
    // is one more input than the limit of 255 given in the message.
    symbol += static_cast<char>(0xC4 + i / 64);
    symbol += static_cast<char>(0x80 + i % 64);
    transitions += transition("0", "0", symbol, "");
  }
  const Result<JflapMachine> machine =
      readJflap("<structure><type>mealy</type><state id=\"0\"><initial/></state>" + transitions +
                "</structure>");
  ASSERT_FALSE(machine);
  EXPECT_EQ(machine.error().message, "входных символов 256, а их может быть не больше 255");
}

// Every prefix of a file, and every byte of it changed, is read or refused
// with a message: never a crash or a silent nothing.
TEST(JflapRefusing, AnyDamageIsReadOrRefused) {
  const std::string text = fixture("moore.jff");
  std::mt19937 random(7);
  // Lengths run from 0 to the whole file. At the full length, the byte changed is the first one,
  // since length % size is 0.
  for (std::size_t length = 0; length <= text.size(); ++length) {
    const Result<JflapMachine> machine = readJflap(text.substr(0, length));
    // A refusal must carry a non-empty message.
    EXPECT_TRUE(machine || !machine.error().message.empty()) << length;
    std::string changed = text;
    // Only the low byte of the 32-bit random value is kept.
    changed[length % text.size()] = static_cast<char>(random());
    const Result<JflapMachine> other = readJflap(changed);
    EXPECT_TRUE(other || !other.error().message.empty()) << length;
  }
}

TEST(JflapLoading, TellsTheNumbersAndKeepsTheExtras) {
  const std::filesystem::path path = std::string(KVIRAL_TEST_DATA) + "/files/jflap/mealy.jff";
  // The extension is matched whatever its letter case.
  EXPECT_EQ(fileFormatOf("a/b.JFF"), FileFormat::Jflap);
  const Result<LoadedFile> loaded = loadFile(path, Workspace::atStart());
  ASSERT_EQ(failure(loaded), std::nullopt);
  // The note gives the file's symbol and state names with the numbers they received, in the same
  // order as in HandWrittenMealyNumbersTheInitialStateFirstAndSymbolsAsTheyAppear.
  EXPECT_EQ(loaded->note,
            "Номера символов и состояний файла JFLAP: входы b → 1, a → 2; выходы 1 → 1, 0 → 2; "
            "состояния start → 1, q0 → 2, q2 → 3");
  EXPECT_EQ(loaded->extras.stateNames.size(), 3U);
  EXPECT_EQ(failure(loadAutomaton(path, Workspace::atStart())), std::nullopt);

  // The bad file is written into a test folder, so it never sits among the fixtures.
  test::TestFolder folder;
  test::writeBytes(folder / "bad.jff", mealyFile(transition("0", "1", "", "x")));
  const Result<LoadedFile> bad = loadFile(folder / "bad.jff", Workspace::atStart());
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("Не удалось загрузить файл"), std::string::npos);
  // The loader's message holds the file's name followed by the reader's own reason.
  EXPECT_NE(bad.error().message.find("bad.jff\": переход из q0 в q1 по «» ничего не читает"),
            std::string::npos)
      << bad.error().message;
}

// The names hold for all four automata; the states' names and places only
// for the entered automaton of the file's kind.
TEST(JflapSaving, UsesTheExtrasWhereTheyHold) {
  Result<LoadedFile> loaded =
      loadFile(std::string(KVIRAL_TEST_DATA) + "/files/jflap/moore.jff", Workspace::atStart());
  ASSERT_TRUE(loaded);
  Workspace workspace = Workspace::atStart();
  // The Moore automaton read from the file is entered. The result of process is discarded, and the
  // Mealy automaton is then saved from the same workspace.
  workspace.enter(loaded->automaton);
  (void)workspace.process(AutomatonKind::Moore);
  const JflapMachine entered =
      read(savedText(workspace, AutomatonId::Moore, FileFormat::Jflap, loaded->extras));
  // The entered automaton is of the file's kind, so the state names and places come back as the
  // file had them.
  expectKept(entered.extras, loaded->extras);
  const JflapMachine converted =
      read(savedText(workspace, AutomatonId::Mealy, FileFormat::Jflap, loaded->extras));
  EXPECT_EQ(converted.extras.inputs, loaded->extras.inputs);
  // The converted Mealy automaton keeps the symbol names but not the file's state names: its first
  // state is q0, not the file's odd.
  EXPECT_EQ(converted.extras.stateNames.front(), "q0");
  EXPECT_TRUE(std::holds_alternative<MealyAutomaton>(converted.automaton));
}

}  // namespace
}  // namespace kviral
