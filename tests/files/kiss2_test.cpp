// KISS2 machines read into Mealy automata, each error with its line, and the
// writer's exact text.
#include "files/kiss2.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/files/outcome.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::failure;
using test::makeMealy;
using test::makeMoore;

struct ReadCase {
  const char* name;
  std::string text;
  MealyAutomaton expected;
  std::vector<std::string> states;   // names by state number
  std::vector<std::string> outputs;  // vectors by output number
};

void PrintTo(const ReadCase& readCase, std::ostream* out) {
  *out << readCase.name;
}

class Kiss2Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Kiss2Reading, GivesTheTablesTheRulesSay) {
  const ReadCase& readCase = GetParam();
  const Result<Kiss2Machine> read = readKiss2(readCase.text);
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(read->automaton.counts(), readCase.expected.counts());
  EXPECT_EQ(test::rowsOf(read->automaton), test::rowsOf(readCase.expected));
  EXPECT_EQ(read->stateNames, readCase.states);
  EXPECT_EQ(read->outputVectors, readCase.outputs);
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Kiss2Reading,
    testing::Values(
        // Patterns 00, 01, 10, 11 are inputs 1..4; "-0" covers 00 and 10.
        ReadCase{"CubesCoverEveryPattern",
                 ".i 2\n.o 1\n.s 2\n.p 3\n-0 a b 1\n11 a a 0\n01 b a 1\n",
                 makeMealy(2, {{{2, 1}, {0, 0}, {2, 1}, {1, 2}}, {{0, 0}, {1, 1}, {0, 0}, {0, 0}}}),
                 {"a", "b"},
                 {"1", "0"}},
        ReadCase{"CommentsBlankLinesOtherHeadersAndTheEnd",
                 "# a machine\n.i 1   # one bit\n.o 2\n.ilb x\n.ob y z\n\n"
                 "0 s t 10  # after a line\n\t1 t s 01\r\n.e\nnot a line at all\n",
                 makeMealy(2, {{{2, 1}, {0, 0}}, {{0, 0}, {1, 2}}}),
                 {"s", "t"},
                 {"10", "01"}},
        ReadCase{".endAlsoEnds",
                 ".i 1\n.o 1\n0 a a 1\n.end\n1 a a 1 1\n",
                 makeMealy(1, {{{1, 1}, {0, 0}}}),
                 {"a"},
                 {"1"}},
        // a, b, c by first sight; .r moves c to 1 and the others keep their order.
        ReadCase{"ResetByR",
                 ".i 1\n.o 1\n.r c\n0 a b 1\n1 b c 0\n0 c a 0\n",
                 makeMealy(2, {{{2, 2}, {0, 0}}, {{3, 1}, {0, 0}}, {{0, 0}, {1, 2}}}),
                 {"c", "a", "b"},
                 {"1", "0"}},
        // Without .r the first line's present state is 1; next states count
        // on first sight too (c before a).
        ReadCase{"ResetIsTheFirstPresentState",
                 ".i 1\n.o 1\n0 b c 1\n1 a b 0\n",
                 makeMealy(2, {{{2, 1}, {0, 0}}, {{0, 0}, {0, 0}}, {{0, 0}, {1, 2}}}),
                 {"b", "c", "a"},
                 {"1", "0"}},
        ReadCase{"ResetOnlyNamedByR",
                 ".i 1\n.o 1\n.r idle\n",
                 makeMealy(1, {{{0, 0}, {0, 0}}}),
                 {"idle"},
                 {}},
        ReadCase{"TheSameTransitionTwiceAgrees",
                 ".i 2\n.o 1\n-1 a a 1\n11 a a 1\n",
                 makeMealy(1, {{{0, 0}, {1, 1}, {0, 0}, {1, 1}}}),
                 {"a"},
                 {"1"}},
        // '-' alone is the written form of an undefined output; it takes no number.
        ReadCase{"AllDashOutputIsUndefined",
                 ".i 1\n.o 2\n0 a b --\n1 b a 01\n",
                 makeMealy(1, {{{2, 0}, {0, 0}}, {{0, 0}, {1, 1}}}),
                 {"a", "b"},
                 {"01"}},
        ReadCase{"ByteOrderMarkIsSkipped",
                 "\xEF\xBB\xBF.i 1\n.o 1\n1 a a 1\n",
                 makeMealy(1, {{{0, 0}, {1, 1}}}),
                 {"a"},
                 {"1"}},
        ReadCase{"NoInputBitsIsOneInput",
                 ".i 0\n.o 1\na b 1\nb a 0\n",
                 makeMealy(2, {{{2, 1}}, {{1, 2}}}),
                 {"a", "b"},
                 {"1", "0"}},
        ReadCase{"OutputWidthFromTheFirstLine",
                 ".i 0\nq q 10\n",
                 makeMealy(1, {{{1, 1}}}),
                 {"q"},
                 {"10"}},
        ReadCase{"InputWidthFromTheFirstLine",
                 ".o 0\n-- q r\n",
                 makeMealy(1, {{{2, 1}, {2, 1}, {2, 1}, {2, 1}}, {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}),
                 {"q", "r"},
                 {""}},
        ReadCase{"WidthsFromTheFirstLineWithoutHeaders",
                 "01 a b 11\n10 b a 00\n",
                 makeMealy(2, {{{0, 0}, {2, 1}, {0, 0}, {0, 0}}, {{0, 0}, {0, 0}, {1, 2}, {0, 0}}}),
                 {"a", "b"},
                 {"11", "00"}}),
    [](const testing::TestParamInfo<ReadCase>& testCase) {
      std::string name = testCase.param.name;
      std::erase(name, '.');
      return name;
    });

// The lines of a machine with states s1..s(count) in a ring: "0 sK sK+1 1".
std::string ringLines(int count) {
  std::string text = ".i 1\n.o 1\n";
  for (int k = 1; k <= count; ++k)
    text += "0 s" + std::to_string(k) + " s" + std::to_string(k % count + 1) + " 1\n";
  return text;
}

// The low `bits` bits of value, first bit most significant.
std::string bitsOf(int value, int bits) {
  std::string text;
  for (int bit = bits - 1; bit >= 0; --bit) text += ((value >> bit) & 1) != 0 ? '1' : '0';
  return text;
}

// Output vectors wide enough for count + 1 of them: one bit more than the
// input patterns.
constexpr int ManyOutputBits = MaxKiss2InputBits + 1;

// count + 1 distinct output vectors, on distinct patterns and states.
std::string manyOutputs(int count) {
  std::string text =
      ".i " + std::to_string(MaxKiss2InputBits) + "\n.o " + std::to_string(ManyOutputBits) + "\n";
  for (int k = 0; k <= count; ++k) {
    const std::string state = k < MaxTableSize ? " a a " : " b b ";
    text += bitsOf(k % MaxTableSize, MaxKiss2InputBits) + state + bitsOf(k, ManyOutputBits) + "\n";
  }
  return text;
}

const std::string Limit = std::to_string(MaxTableSize);
// One input bit more than the writer ever writes.
const std::string TooManyBits =
    "9 входных битов, а их может быть не больше 8: входных символов может быть не больше 255";
// At 8 bits the last pattern is one input symbol more than the limit.
const std::string BeyondTheLimit =
    "покрывает набор 11111111 — входной символ 256, а входных символов может быть не больше 255";

struct ErrorCase {
  const char* name;
  std::string text;
  std::string message;
};

void PrintTo(const ErrorCase& errorCase, std::ostream* out) {
  *out << errorCase.name;
}

class Kiss2Errors : public testing::TestWithParam<ErrorCase> {};

TEST_P(Kiss2Errors, NameTheLineAtFault) {
  const ErrorCase& errorCase = GetParam();
  EXPECT_EQ(failure(readKiss2(errorCase.text)), (Error{errorCase.message, errorCase.message}));
}

INSTANTIATE_TEST_SUITE_P(
    Machines, Kiss2Errors,
    testing::Values(
        ErrorCase{"NeitherHeaderNorTransition", ".i 1\n.o 1\n0 a b\n",
                  "строка 3: ожидается переход из 4 полей: вход, состояние, следующее "
                  "состояние, выход"},
        ErrorCase{"FirstLineWithoutOutputWidth", ".i 2\n01 a b\n",
                  "строка 2: ожидается переход из 4 полей: вход, состояние, следующее "
                  "состояние, выход"},
        ErrorCase{"TooManyFieldsWithoutInputs", ".i 0\n.o 1\n0 a b 1\n",
                  "строка 3: ожидается переход из 3 полей: состояние, следующее состояние, "
                  "выход"},
        ErrorCase{"NotACube", ".i 2\n.o 1\n0x a b 1\n",
                  "строка 3: вход \"0x\" должен состоять из 2 знаков 0, 1 или -"},
        ErrorCase{"ACubeOfTheWrongWidth", ".i 2\n\n.o 1\n0 a b 1\n",
                  "строка 4: вход \"0\" должен состоять из 2 знаков 0, 1 или -"},
        ErrorCase{"AnyPresentState", ".i 1\n.o 1\n0 * b 1\n",
                  "строка 3: состояние \"*\" (любое состояние) не поддерживается"},
        ErrorCase{"AnyNextState", ".i 1\n.o 1\n0 a b 1\n1 a * 1\n",
                  "строка 4: состояние \"*\" (любое состояние) не поддерживается"},
        ErrorCase{"DontCareOutputBit", ".i 1\n.o 2\n0 a b 1-\n",
                  "строка 3: выход \"1-\": безразличные значения в выходе не поддерживаются"},
        ErrorCase{"NotAnOutputVector", ".i 1\n.o 2\n0 a b 12\n",
                  "строка 3: выход \"12\" должен состоять из 2 знаков 0 или 1"},
        ErrorCase{"AnOutputOfTheWrongWidth", ".i 1\n.o 2\n0 a b 1\n",
                  "строка 3: выход \"1\" должен состоять из 2 знаков 0 или 1"},
        ErrorCase{"DifferentNextStates", ".i 2\n.o 1\n0- a b 1\n# between\n00 a a 1\n",
                  "строки 3 и 5: разные переходы из состояния \"a\" при входе 00"},
        ErrorCase{"DifferentOutputs", ".i 2\n.o 1\n-1 a b 1\n11 a b 0\n",
                  "строки 3 и 4: разные переходы из состояния \"a\" при входе 11"},
        ErrorCase{"DifferentWithoutInputs", ".i 0\n.o 1\na b 1\na b -\n",
                  "строки 3 и 4: разные переходы из состояния \"a\""},
        ErrorCase{"TooManyInputBits", ".i " + std::to_string(MaxKiss2InputBits + 1) + "\n.o 1\n",
                  "строка 1: " + TooManyBits},
        ErrorCase{"TooManyInputBitsOnTheFirstLine",
                  "\n" + std::string(MaxKiss2InputBits + 1, '0') + " a b 1\n",
                  "строка 2: " + TooManyBits},
        ErrorCase{"ThePatternBeyondTheLimit", ".i 8\n.o 1\n11111110 a a 1\n11111111 a b 1\n",
                  "строка 4: вход \"11111111\" " + BeyondTheLimit},
        ErrorCase{"ACubeCoveringThePatternBeyondTheLimit", "\n0------- a a 1\n1------- a b 1\n",
                  "строка 3: вход \"1-------\" " + BeyondTheLimit},
        ErrorCase{"TooManyStates", ringLines(MaxTableSize + 1),
                  "строка " + std::to_string(MaxTableSize + 2) + ": состояний больше " + Limit +
                      " (\"s" + std::to_string(MaxTableSize + 1) + "\")"},
        ErrorCase{"TooManyStatesWithTheReset", ".r extra\n" + ringLines(MaxTableSize),
                  "строка 1: состояний больше " + Limit + " (\"extra\")"},
        ErrorCase{"TooManyOutputVectors", manyOutputs(MaxTableSize),
                  "строка " + std::to_string(MaxTableSize + 3) + ": выходных векторов больше " +
                      Limit + " (\"" + bitsOf(MaxTableSize, ManyOutputBits) + "\")"},
        ErrorCase{"HeaderWithoutNumber", ".i two\n", "строка 1: после .i нужно одно число"},
        ErrorCase{"HeaderWithTwoNumbers", "# x\n.p 1 2\n", "строка 2: после .p нужно одно число"},
        ErrorCase{"ResetWithoutName", ".i 1\n.r\n", "строка 2: после .r нужно одно имя состояния"},
        ErrorCase{"NoMachine", "# nothing\n.i 1\n.o 1\n.e\n0 a a 1\n",
                  "нет ни одного перехода и начального состояния"}),
    [](const testing::TestParamInfo<ErrorCase>& testCase) {
      return std::string(testCase.param.name);
    });

// The writer's widths: the fewest bits, at least one; the reader takes up to
// those of the most input symbols, 2^bits of them but at most the limit.
TEST(Kiss2Limits, InputBitsFollowTheLimit) {
  for (const auto& [count, bits] : {std::pair{1, 1},
                                    {2, 1},
                                    {3, 2},
                                    {4, 2},
                                    {5, 3},
                                    {128, 7},
                                    {129, 8},
                                    {255, 8},
                                    {256, 8},
                                    {257, 9}}) {
    EXPECT_EQ(kiss2BitsFor(count), bits) << count;
  }
  EXPECT_EQ(MaxKiss2InputBits, 8);
  for (const auto& [bits, count] : {std::pair{0, 1}, {1, 2}, {7, 128}, {8, MaxTableSize}}) {
    EXPECT_EQ(kiss2InputCount(bits), count) << bits;
  }
}

// Patterns 00000000..11111110 are inputs 1..255.
TEST(Kiss2Reading, TheMostInputBitsGiveTheLimit) {
  const Result<Kiss2Machine> read = readKiss2("11111110 a b 1\n0------- b a 0\n");
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(read->automaton.counts(), (Counts{2, MaxTableSize, 2}));
  EXPECT_EQ(read->automaton.cell(1, MaxTableSize), (MealyCell{2, 1}));
  EXPECT_EQ(read->automaton.cell(2, 128), (MealyCell{1, 2}));
  EXPECT_EQ(read->automaton.cell(2, 129), (MealyCell{}));
}

TEST(Kiss2Reading, RingOfTheLargestSizeFits) {
  const Result<Kiss2Machine> read = readKiss2(ringLines(MaxTableSize));
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(read->automaton.stateCount(), MaxTableSize);
  EXPECT_EQ(read->automaton.next(MaxTableSize, 1), 1);
}

TEST(Kiss2Writing, NamesStatesCodesSymbolsAndWritesUndefinedOutputsAsDashes) {
  // Three inputs need two bits, three outputs two; the cell of state 2
  // under input 2 has no next state (stays), that of state 1 under input 3
  // no output; state 2 under input 3 is undefined and has no line.
  const MealyAutomaton automaton =
      makeMealy(3, {{{2, 1}, {1, 3}, {2, 0}}, {{1, 2}, {0, 3}, {0, 0}}, {{0, 0}, {0, 0}, {0, 0}}});
  EXPECT_EQ(kiss2Text(automaton),
            ".i 2\n.o 2\n.s 2\n.p 5\n.r s1\n"
            "00 s1 s2 00\n"
            "00 s2 s1 01\n"
            "01 s1 s1 10\n"
            "01 s2 s2 10\n"
            "10 s1 s2 --\n"
            ".e\n");
}

TEST(Kiss2Writing, OneSymbolStillGetsABit) {
  EXPECT_EQ(kiss2Text(makeMealy(1, {{{1, 1}}})), ".i 1\n.o 1\n.s 1\n.p 1\n.r s1\n0 s1 s1 0\n.e\n");
}

// What the writer wrote, numbered as the automaton it wrote: state "sK" is
// K and an output vector is its binary value plus 1.
MealyAutomaton asWritten(const Kiss2Machine& machine, int outputs) {
  const auto state = [&](int number) {
    return number == 0 ? 0 : std::stoi(machine.stateNames[number - 1].substr(1));
  };
  const int inputs = machine.automaton.inputCount();
  MealyAutomaton automaton;
  automaton.resize({machine.automaton.stateCount(), inputs, outputs});
  for (int number = 1; number <= machine.automaton.stateCount(); ++number) {
    for (int input = 1; input <= inputs; ++input) {
      const MealyCell cell = machine.automaton.cell(number, input);
      const int output =
          cell.output == 0 ? 0 : std::stoi(machine.outputVectors[cell.output - 1], nullptr, 2) + 1;
      EXPECT_TRUE(automaton.setCell(state(number), input, state(cell.next), output));
    }
  }
  return automaton;
}

// Up to 255 inputs read back cell by cell (an undefined next state as the
// stay it is written as); the read machine has as many input symbols as the
// width gives, those beyond the written ones undefined.
TEST(Kiss2Writing, ReadsBackAsManyInputsAsFit) {
  std::mt19937 rng(3);
  for (const auto& [inputs, readInputs] : {std::pair{2, 2},
                                           {5, 8},
                                           {128, 128},
                                           {129, MaxTableSize},
                                           {200, MaxTableSize},
                                           {MaxTableSize, MaxTableSize}}) {
    SCOPED_TRACE(inputs);
    const MealyAutomaton original = test::randomMealy(rng, 6, inputs, 5, 0.2);
    const Result<Kiss2Machine> read = readKiss2(kiss2Text(original));
    ASSERT_EQ(failure(read), std::nullopt);
    ASSERT_EQ(read->automaton.stateCount(), 6);
    EXPECT_EQ(read->automaton.inputCount(), readInputs);
    MealyAutomaton expected = original;
    for (int state = 1; state <= 6; ++state) {
      for (int input = 1; input <= inputs; ++input) {
        const MealyCell cell = original.cell(state, input);
        if (cell.next == 0 && cell.output != 0) expected.setCell(state, input, state, cell.output);
      }
    }
    expected.resize({6, readInputs, 5});
    EXPECT_EQ(asWritten(*read, 5), expected);
  }
}

// A Moore automaton goes out as its Mealy reading: each step emits the mark
// of the state reached, or the state's own mark when it stays.
TEST(Kiss2Writing, MooreAsTheMealyAutomatonOfItsSteps) {
  const MooreAutomaton automaton = makeMoore(2, {1, 2}, {{2, 1}, {0, 2}});
  EXPECT_EQ(kiss2Text(automaton),
            ".i 1\n.o 1\n.s 2\n.p 4\n.r s1\n"
            "0 s1 s2 1\n"
            "0 s2 s2 1\n"
            "1 s1 s1 0\n"
            "1 s2 s2 1\n"
            ".e\n");
}

}  // namespace
}  // namespace kviral
