#include "files/automaton_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <variant>

#include "files/number_reader.h"
#include "tests/files/as_nobody.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::failure;
using test::makeMealy;
using test::makeMoore;
using test::readBytes;
using test::testData;
using test::TestFolder;

// The Mealy example of the file format: 2 states, 2 inputs, 2 outputs.
MealyAutomaton exampleMealy() {
  return makeMealy(2, {{{2, 1}, {1, 2}}, {{1, 2}, {0, 0}}});
}

// The Moore example: marks 1 and 2, both states go to state 2 under input 1.
MooreAutomaton exampleMoore() {
  return makeMoore(2, {1, 2}, {{2}, {2}});
}

const std::string ExampleMealyText = "0\r\n2\r\n2\r\n2\r\n2 1 \r\n1 0 \r\n1 2 \r\n2 0 \r\n";
const std::string ExampleMooreText = "1\r\n2\r\n1\r\n2\r\n1 2 \r\n2 2 \r\n";

const std::string Invalid = "Invalid numeric input";

// A Mealy ring of 255 states, one input and 255 outputs, as the writer puts
// it: every count at the limit.
std::string largestRingText() {
  std::string text = "0\r\n255\r\n1\r\n255\r\n";
  for (int q = 1; q <= 255; ++q) text += std::to_string(q % 255 + 1) + " ";
  text += "\r\n";
  for (int q = 1; q <= 255; ++q) text += std::to_string(256 - q) + " ";
  return text + "\r\n";
}

// A Moore file of 2 states, 34 inputs and 2 outputs: marks 2 1, both states
// go to 2 and 1 under input 1, the other 33 inputs undefined.
std::string mooreOf34InputsText() {
  std::string text = "1\r\n2\r\n34\r\n2\r\n2 1 \r\n2 1 \r\n";
  for (int x = 2; x <= 34; ++x) text += "0 0 \r\n";
  return text;
}

std::string fileTextOf(const AnyAutomaton& automaton) {
  return std::visit([](const auto& loaded) { return fileText(loaded); }, automaton);
}

// The error a file load gives: the sentence names the file, the detail is
// the format's or the system's own text.
Error loadError(const std::filesystem::path& path, const std::string& detail) {
  return {"Не удалось загрузить файл \"" + path.string() + "\": " + detail, detail};
}

TEST(AutomatonFileText, WritesTheExamplesByteForByte) {
  EXPECT_EQ(fileText(exampleMealy()), ExampleMealyText);
  EXPECT_EQ(fileText(exampleMoore()), ExampleMooreText);
  EXPECT_EQ(fileText(exampleMealy()), readBytes(testData("files/mealy_example.mla")));
  EXPECT_EQ(fileText(exampleMoore()), readBytes(testData("files/moore_example.mra")));
}

TEST(AutomatonFileText, AnAutomatonWithoutStatesIsTheHeadAlone) {
  // For Moore the marks line is there, empty.
  EXPECT_EQ(fileText(MealyAutomaton()), "0\r\n0\r\n0\r\n0\r\n");
  EXPECT_EQ(fileText(MooreAutomaton()), "1\r\n0\r\n0\r\n0\r\n\r\n");
}

// Loads go from a workspace whose Mealy and Moore hold the examples, so that
// what a load takes from it is visible.
Workspace exampleWorkspace() {
  Workspace workspace = Workspace::atStart();
  workspace.mealy = exampleMealy();
  workspace.moore = exampleMoore();
  return workspace;
}

struct LoadCase {
  const char* name;
  std::string text;
  // The file text of what loads, whose first number gives its kind; none:
  // the load fails with "Invalid numeric input".
  std::optional<std::string> loaded;
};

void PrintTo(const LoadCase& loadCase, std::ostream* out) {
  *out << loadCase.name;
}

class LoadText : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadText, LoadsAsTheFormatSays) {
  const LoadCase& loadCase = GetParam();
  const Result<AnyAutomaton> result = loadAutomatonText(loadCase.text, exampleWorkspace());
  if (!loadCase.loaded) {
    // Loading a text names no file.
    EXPECT_EQ(failure(result), (Error{Invalid, Invalid}));
    return;
  }
  ASSERT_EQ(failure(result), std::nullopt);
  EXPECT_EQ(fileTextOf(*result), *loadCase.loaded);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LoadText,
    testing::Values(
        LoadCase{"TheMealyExample", ExampleMealyText, ExampleMealyText},
        LoadCase{"TheMooreExample", ExampleMooreText, ExampleMooreText},
        LoadCase{"AllOnOneLine", "0 2 2 2 2 1 1 0 1 2 2 0", ExampleMealyText},
        LoadCase{"ControlCharactersSeparate",
                 std::string("0\t2\v2\f2\x01\x1f"
                             "2") +
                     '\0' + "1\r1\n0 1 2 2 0",
                 ExampleMealyText},
        LoadCase{"HexadecimalAndSigned", "+0 $2 x2 0X2 0x2 +1 1 -0 1 $02 X2 0", ExampleMealyText},
        LoadCase{"LeadingZerosAreDecimal", "0 002 02 2 02 01 01 00 01 02 02 00 ", ExampleMealyText},
        LoadCase{"OnlyTheLow8BitsCount", "256 258 -254 514 2 1 1 0 1 2 2 0", ExampleMealyText},
        // 255 is a Moore kind; the state count reads as 0, so the earlier
        // counts stay and the state count is read as 1.
        LoadCase{"LargestNumbers", "2147483647 -2147483648 1 1 1 0 1",
                 "1\r\n2\r\n1\r\n2\r\n1 0 \r\n0 0 \r\n"},
        LoadCase{"AnyKindButZeroIsMoore", "7 2 1 2 1 2 2 2", ExampleMooreText},
        // 32 characters are one number; the 33rd starts the next one.
        LoadCase{"LongTokenIsCut", std::string(32, '0') + "2 2 2 2 1 1 0 1 2 2 0",
                 ExampleMealyText},
        LoadCase{"TokenOf32Characters", "0 " + std::string(31, '0') + "2 2 2 2 1 1 0 1 2 2 0",
                 ExampleMealyText},
        LoadCase{"CutTokenThatIsNoNumber", "0 " + std::string(32, '0') + "x", {}},
        LoadCase{"CutAfterThe32ndCharacterOfANumber", "1 " + std::string(33, '1'), {}},
        LoadCase{"NumberBeyond32Bits", "0 4294967298", {}},
        LoadCase{"NumberJustBeyondInt32", "2147483648", {}},
        LoadCase{"ALetter", "0 2 2 2 2 a 1 0 1 2 2 0", {}},
        LoadCase{"ALetterAsTheKind", "M 2 2 2", {}}, LoadCase{"ASignAlone", "1 2 1 2 1 +", {}},
        LoadCase{"AHexPrefixAlone", "0 $", {}},
        LoadCase{"TrailingCharacter", "0 2 2 2 2 1 1 0 1 2 2 0x", {}},
        LoadCase{"NonAsciiCharacter", "0 2 2 2 \xd0\x96", {}},
        // Counts up to 255 are read as written.
        LoadCase{"CountsOf255", largestRingText(), largestRingText()},
        LoadCase{"InputCount34", "1 2 34 2  2 1  2 1", mooreOf34InputsText()},
        // A count of 0 (256 too, by its low 8 bits) keeps the earlier counts
        // of the file's kind, every cell undefined, and is read as 1; values
        // land only where they fit the kept counts.
        LoadCase{"StateCount0", "0 0 2 2  1 1  2 2",
                 "0\r\n2\r\n2\r\n2\r\n1 0 \r\n1 0 \r\n2 0 \r\n2 0 \r\n"},
        LoadCase{"StateCount256IsZero", "0 256 2 2  1 1  2 2",
                 "0\r\n2\r\n2\r\n2\r\n1 0 \r\n1 0 \r\n2 0 \r\n2 0 \r\n"},
        LoadCase{"InputCount256IsZero", "1 2 256 2  2 1  2 1",
                 "1\r\n2\r\n1\r\n2\r\n2 1 \r\n2 1 \r\n"},
        LoadCase{"OutputCount0", "0 2 1 0  2 1  1 1",
                 "0\r\n2\r\n2\r\n2\r\n2 1 \r\n0 0 \r\n1 1 \r\n0 0 \r\n"},
        // A Mealy file of 3 states holding a 5: that next state is dropped,
        // its output kept; an output above the count is dropped, its next
        // state kept.
        LoadCase{"ValuesAboveTheCounts", "0 3 1 2  5 2 3  1 3 2",
                 "0\r\n3\r\n1\r\n2\r\n0 2 3 \r\n1 0 2 \r\n"},
        LoadCase{"MooreValuesAboveTheCounts", "1 2 1 2  3 2  3 1",
                 "1\r\n2\r\n1\r\n2\r\n0 2 \r\n0 1 \r\n"},
        // A file that ends early: every missing number is 0, no error.
        LoadCase{"EndsEarly", "0 2 2 2 2 1",
                 "0\r\n2\r\n2\r\n2\r\n2 1 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        LoadCase{"OnlyTheKind", "0\r\n", "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        LoadCase{"OnlyTheMooreKind", "1", "1\r\n2\r\n1\r\n2\r\n0 0 \r\n0 0 \r\n"},
        LoadCase{"EmptyFileIsMealy", "", "0\r\n2\r\n2\r\n2\r\n0 0 \r\n0 0 \r\n0 0 \r\n0 0 \r\n"},
        LoadCase{"NumbersAfterTheLastAreNeverRead", ExampleMealyText + "junk $ 99999999999",
                 ExampleMealyText}),
    [](const testing::TestParamInfo<LoadCase>& testCase) {
      return std::string(testCase.param.name);
    });

// A bad count keeps the counts of `previous`'s automaton of the file's kind
// (not those of the other kind), and the rest is read with it taken as 1.
TEST(LoadText, ABadCountKeepsTheCountsOfPrevious) {
  Workspace wide;
  wide.mealy = makeMealy(4, {{{3, 4}, {3, 4}}, {{3, 4}, {3, 4}}, {{3, 4}, {3, 4}}});
  wide.moore = makeMoore(2, {1, 2}, {{2, 1, 2}, {1, 2, 1}});
  Workspace narrow;
  narrow.mealy = makeMealy(1, {{{1, 1}}});
  narrow.moore = makeMoore(1, {1}, {{1}});

  // 256 states, 0 by the low 8 bits, read as 1: "3" is the next state and
  // "4" the output of state 1 under input 1, and "9" is never read.
  const std::string mealyText = "0 256 1 1  3  4  9";
  const Result<AnyAutomaton> fromWide = loadAutomatonText(mealyText, wide);
  ASSERT_EQ(failure(fromWide), std::nullopt);
  EXPECT_EQ(fileTextOf(*fromWide), "0\r\n3\r\n2\r\n4\r\n3 0 0 \r\n0 0 0 \r\n4 0 0 \r\n0 0 0 \r\n");
  // Neither 3 nor 4 fits one state and one output.
  const Result<AnyAutomaton> fromNarrow = loadAutomatonText(mealyText, narrow);
  ASSERT_EQ(failure(fromNarrow), std::nullopt);
  EXPECT_EQ(fileTextOf(*fromNarrow), "0\r\n1\r\n1\r\n1\r\n0 \r\n0 \r\n");

  // No inputs, read as 1: marks 1 and 2, then one transition of each state.
  const std::string mooreText = "1 2 0 2  1 2  2 1  2 2";
  const Result<AnyAutomaton> mooreFromWide = loadAutomatonText(mooreText, wide);
  ASSERT_EQ(failure(mooreFromWide), std::nullopt);
  EXPECT_EQ(fileTextOf(*mooreFromWide), "1\r\n2\r\n3\r\n2\r\n1 2 \r\n2 1 \r\n0 0 \r\n0 0 \r\n");
  const Result<AnyAutomaton> mooreFromNarrow = loadAutomatonText(mooreText, narrow);
  ASSERT_EQ(failure(mooreFromNarrow), std::nullopt);
  EXPECT_EQ(fileTextOf(*mooreFromNarrow), "1\r\n1\r\n1\r\n1\r\n1 \r\n0 \r\n");
}

// Save then load gives the same automaton, of either kind, at every size.
struct RoundTripCase {
  int states, inputs, outputs;
  double undefined;
};

void PrintTo(const RoundTripCase& roundTrip, std::ostream* out) {
  *out << roundTrip.states << "/" << roundTrip.inputs << "/" << roundTrip.outputs << " undefined "
       << roundTrip.undefined;
}

const RoundTripCase RoundTripSizes[] = {
    {1, 1, 1, 0.5},   {2, 3, 4, 0.3},       {12, 5, 11, 0.2},   {33, 33, 33, 0.1},
    {33, 1, 33, 0.0}, {255, 255, 255, 0.1}, {255, 1, 255, 0.0},
};

template <typename Automaton>
class RoundTrip : public testing::Test {
 protected:
  static constexpr bool IsMoore = std::is_same_v<Automaton, MooreAutomaton>;

  static void expectSameAfterLoad(const RoundTripCase& c) {
    std::mt19937 random(static_cast<unsigned>(c.states * 1000 + c.inputs + (IsMoore ? 7 : 0)));
    Workspace saved = Workspace::atStart();
    Automaton& original = enteredIn(saved);
    original = test::randomOf<Automaton>(random, c.states, c.inputs, c.outputs, c.undefined);
    TestFolder folder;
    // The kind decides, not the name: a Moore automaton goes to a.mla too.
    ASSERT_EQ(failure(saveAutomatonFile(saved, IsMoore ? AutomatonId::Moore : AutomatonId::Mealy,
                                        folder / "a.mla")),
              std::nullopt);

    const Result<AnyAutomaton> loaded = loadAutomatonFile(folder / "a.mla", Workspace::atStart());
    ASSERT_EQ(failure(loaded), std::nullopt);
    ASSERT_TRUE(std::holds_alternative<Automaton>(*loaded));
    const auto& back = std::get<Automaton>(*loaded);
    EXPECT_EQ(back.counts(), original.counts());
    if constexpr (IsMoore) {
      EXPECT_EQ(test::marksOf(back), test::marksOf(original));
    }
    EXPECT_EQ(test::rowsOf(back), test::rowsOf(original));
    EXPECT_TRUE(back == original);
  }

 private:
  static Automaton& enteredIn(Workspace& workspace) {
    if constexpr (IsMoore) {
      return workspace.moore;
    } else {
      return workspace.mealy;
    }
  }
};

TYPED_TEST_SUITE(RoundTrip, test::Kinds, test::KindNames);

TYPED_TEST(RoundTrip, ComesBackTheSame) {
  for (const RoundTripCase& size : RoundTripSizes) {
    SCOPED_TRACE(testing::PrintToString(size));
    TestFixture::expectSameAfterLoad(size);
  }
}

TEST(LoadAutomatonFile, ReportsAFileThatCannotBeRead) {
  TestFolder folder;
  EXPECT_EQ(failure(loadAutomatonFile(folder / "missing.mla", exampleWorkspace())),
            loadError(folder / "missing.mla", "No such file or directory"));
  EXPECT_EQ(failure(loadAutomatonFile(*folder, exampleWorkspace())),
            loadError(*folder, "Is a directory"));
}

TEST(LoadAutomatonFile, ReportsAFileItMayNotRead) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TestFolder folder;
  test::writeBytes(folder / "a.mla", ExampleMealyText);
  std::filesystem::permissions(folder / "a.mla", std::filesystem::perms::none);
  EXPECT_EQ(failure(loadAutomatonFile(folder / "a.mla", exampleWorkspace())),
            loadError(folder / "a.mla", "File access denied"));
}

// Run as root, the test above is skipped: it runs again here as nobody.
TEST(AsNobody, TheLoadTestsHoldForAnUnprivilegedUser) {
  if (geteuid() != 0) GTEST_SKIP() << "already unprivileged: the other tests ran so";
  // Only the test that makes its own folder: nobody may not read the
  // checkout's fixtures (a clone under /root, or in a 0700 folder).
  const test::ProgramRun run = test::rerunAsNobody("LoadAutomatonFile.ReportsAFileItMayNotRead");
  EXPECT_TRUE(run.passed) << run.output;
  EXPECT_TRUE(test::passedIn(run.output, "LoadAutomatonFile.ReportsAFileItMayNotRead"))
      << run.output;
}

TEST(LoadAutomatonFile, ReadsTheFixtures) {
  const Result<AnyAutomaton> moore =
      loadAutomatonFile(testData("files/moore_example.mra"), Workspace::atStart());
  ASSERT_EQ(failure(moore), std::nullopt);
  EXPECT_EQ(fileTextOf(*moore), ExampleMooreText);

  EXPECT_EQ(failure(loadAutomatonFile(testData("files/bad_token.mla"), Workspace::atStart())),
            loadError(testData("files/bad_token.mla"), Invalid));
}

TEST(SaveAutomatonFile, WritesTheKindOfEachWorkspaceAutomaton) {
  Workspace workspace = Workspace::atStart();
  workspace.mealy = exampleMealy();
  ASSERT_TRUE(workspace.process(AutomatonKind::Mealy).allBuilt());
  TestFolder folder;
  const std::pair<AutomatonId, std::string> expected[] = {
      {AutomatonId::Mealy, fileText(workspace.mealy)},
      {AutomatonId::Moore, fileText(workspace.moore)},
      {AutomatonId::MinMealy, fileText(workspace.minMealy)},
      {AutomatonId::MinMoore, fileText(workspace.minMoore)},
  };
  for (const auto& [id, text] : expected) {
    const auto path = folder / ("a" + std::to_string(static_cast<int>(id)));
    ASSERT_EQ(failure(saveAutomatonFile(workspace, id, path)), std::nullopt);
    EXPECT_EQ(readBytes(path), text);
  }
  EXPECT_EQ(readBytes(folder / "a0"), ExampleMealyText);
}

TEST(SaveAutomatonFile, NamesTheFileItCouldNotSave) {
  TestFolder folder;
  const auto path = folder / "missing/a.mla";
  EXPECT_EQ(failure(saveAutomatonFile(exampleWorkspace(), AutomatonId::Mealy, path)),
            (Error{"Не удалось сохранить файл \"" + path.string() + "\": No such file or directory",
                   "No such file or directory"}));
}

TEST(StdioSource, AnEndlessInputEndsWithAnError) {
  std::FILE* zero = std::fopen("/dev/zero", "rb");
  ASSERT_NE(zero, nullptr);
  StdioSource source(zero, 1000);
  NumberReader reader(source);
  EXPECT_EQ(failure(reader.read()), (Error{"File too large", "File too large"}));
  std::fclose(zero);
}

}  // namespace
}  // namespace kviral
