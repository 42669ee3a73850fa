// Test suites: the text read line by line (comments, blank lines, CR LF,
// lines that are not two words), written and read back, saved and loaded,
// and run against automata of both kinds, words that are not valid named by
// their line.
#include "files/test_suite.h"

#include <gtest/gtest.h>

#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {

// Defined in namespace kviral, next to TestCase, so that gtest finds it by argument-dependent
// lookup when it prints a mismatch.
void PrintTo(const TestCase& testCase, std::ostream* out) {
  *out << testCase.line << ": " << testCase.input << " " << testCase.expected;
}

namespace {

using Cases = std::vector<TestCase>;

// One text to read, with either the cases it must give or a part of the error it must raise.
struct ReadCase {
  const char* name;
  std::string text;
  Cases cases;            // when read
  std::string errorPart;  // when not: a part of the message
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << c.name;
}

class TestSuiteReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(TestSuiteReadTest, GivesTheCasesWithTheirLinesOrNamesTheLine) {
  const ReadCase& c = GetParam();
  // Parses the text directly, without a file, so the lines are counted from 1 within the string.
  const Result<TestSuite> suite = readTestSuite(c.text);
  if (c.errorPart.empty()) {
    // The message is streamed only on failure, so suite.error() is never read from a successful
    // result.
    ASSERT_TRUE(suite) << suite.error().message;
    EXPECT_EQ(suite->cases, c.cases);
  } else {
    ASSERT_FALSE(suite);
    EXPECT_NE(suite.error().message.find(c.errorPart), std::string::npos) << suite.error().message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TestSuiteReadTest,
    testing::Values(ReadCase{"Empty", "", {}, ""},
                    ReadCase{"OnlyCommentsAndBlanks", "# nothing\n\n   \t\n#\n", {}, ""},
                    ReadCase{"OneCase", "12 1-\n", {{1, "12", "1-"}}, ""},
                    ReadCase{"NoLastLineEnd", "12 1-", {{1, "12", "1-"}}, ""},
                    ReadCase{"LinesCountedPastCommentsAndBlanks",
                             "# header\n\n1 2\n  # indented comment\n\t11\t22  \n",
                             {{3, "1", "2"}, {5, "11", "22"}},
                             ""},
                    ReadCase{"CommentAfterTheWords",
                             "12 21# why\n12 21 # why\n",
                             {{1, "12", "21"}, {2, "12", "21"}},
                             ""},
                    ReadCase{"WindowsLineEnds",
                             "# a\r\n12 21\r\n\r\n1 1\r\n",
                             {{2, "12", "21"}, {4, "1", "1"}},
                             ""},
                    ReadCase{"OneWord", "12 21\n\n12\n", {}, "строка 3: "},
                    ReadCase{"ThreeWords", "12 2 1\n", {}, "строка 1: "},
                    ReadCase{"OneWordBeforeAComment", "1\n12 # 21\n", {}, "строка 1: "}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TestSuiteTextTest, WrittenSuitesReadBackAndSaveAndLoad) {
  // The stored line numbers 7 and 9 are not written; the text holds only the words.
  const TestSuite suite{{{7, "0102", "01--"}, {9, "12", "99"}}};
  EXPECT_EQ(testSuiteText(suite), "0102 01--\n12 99\n");
  const Result<TestSuite> back = readTestSuite(testSuiteText(suite));
  ASSERT_TRUE(back);
  // Read back, the cases are numbered by their new lines, 1 and 2.
  EXPECT_EQ(back->cases, (Cases{{1, "0102", "01--"}, {2, "12", "99"}}));
  // An empty suite writes no text at all, not even a line end.
  EXPECT_EQ(testSuiteText(TestSuite{}), "");

  const test::TestFolder folder;
  // Saving reports success as a Result that converts to bool.
  ASSERT_TRUE(saveTestSuite(folder / "suite.txt", suite));
  const Result<TestSuite> loaded = loadTestSuite(folder / "suite.txt");
  ASSERT_TRUE(loaded);
  // What was saved and loaded must equal what was read from the text, line numbers included.
  EXPECT_EQ(loaded->cases, back->cases);
}

TEST(TestSuiteTextTest, LoadAndSaveErrorsNameTheFile) {
  const test::TestFolder folder;
  const Result<TestSuite> missing = loadTestSuite(folder / "missing.txt");
  ASSERT_FALSE(missing);
  // A missing file yields the load-suite prefix, the quoted path, and the system's text.
  EXPECT_EQ(missing.error().message, "Не удалось загрузить набор тестов \"" +
                                         (folder / "missing.txt").string() +
                                         "\": No such file or directory");
  test::writeBytes(folder / "bad.txt", "1 1\n1\n");
  const Result<TestSuite> bad = loadTestSuite(folder / "bad.txt");
  ASSERT_FALSE(bad);
  EXPECT_NE(bad.error().message.find("bad.txt\": строка 2: "), std::string::npos);
  // The folder itself cannot be saved over as a file.
  const Result<void> unsaved = saveTestSuite(*folder, TestSuite{});
  ASSERT_FALSE(unsaved);
  EXPECT_NE(unsaved.error().message.find("Не удалось сохранить файл"), std::string::npos);
}

// --- running -----------------------------------------------------------------

// 2 states, 3 inputs, 2 outputs: state 1 on 2 has no next state, state 2
// on 3 neither next state nor output.
MealyAutomaton mealy() {
  // Cells are {next, output} with 0 for none. From state 1, input 1 gives output 1 and goes to
  // state 2; from there input 2 gives output 1, so "12" answers "11".
  return test::makeMealy(2, {{{2, 1}, {0, 2}, {1, 0}}, {{1, 2}, {2, 1}, {0, 0}}});
}

// 12 inputs and outputs, one state: input x gives x, input 2 nothing.
MealyAutomaton wide() {
  test::MealyRows rows(1);
  // Input 2 has output 0, which shows as "--" among symbols of two digits.
  for (int x = 1; x <= 12; ++x) rows[0].push_back({1, Number(x == 2 ? 0 : x)});
  // Twelve symbols do not fit one digit each, so every word is written two digits per symbol.
  return test::makeMealy(12, rows);
}

// Marks 2, 0, 1; state 1 goes to 3 on 1 and is undefined on 2.
MooreAutomaton moore() {
  // The marks 2, 0 and 1 belong to states 1, 2 and 3; state 2's mark 0 shows as '-'.
  return test::makeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
}

struct RunCase {
  const char* name;
  std::string line;
  std::string actual;  // when valid
  // The 1-based position of the first mismatch; none when the words agree.
  std::optional<std::size_t> difference;
  std::string errorPart;  // when not valid
};

void PrintTo(const RunCase& c, std::ostream* out) {
  *out << c.name;
}

template <typename Automaton>
void expectRun(const Automaton& automaton, const RunCase& c) {
  const Result<TestSuite> suite = readTestSuite("# first\n" + c.line + "\n");
  ASSERT_TRUE(suite);
  // runTestSuite is a template over the automaton kind, so the same check serves Mealy and Moore.
  const Result<SuiteRun> run = runTestSuite(automaton, *suite);
  if (!c.errorPart.empty()) {
    ASSERT_FALSE(run);
    // rfind with position 0 only matches at the start, so the message must begin with the line
    // prefix.
    EXPECT_EQ(run.error().message.rfind("строка 2: ", 0), 0u) << run.error().message;
    EXPECT_NE(run.error().message.find(c.errorPart), std::string::npos) << run.error().message;
    return;
  }
  ASSERT_TRUE(run) << run.error().message;
  ASSERT_EQ(run->cases.size(), 1u);
  const CaseRun& caseRun = run->cases.front();
  EXPECT_EQ(caseRun.line, 2);
  EXPECT_EQ(caseRun.actual, c.actual);
  EXPECT_EQ(caseRun.firstDifference, c.difference);
  // A case passes exactly when no difference was found.
  EXPECT_EQ(caseRun.passed(), !c.difference);
  EXPECT_EQ(run->passed() + run->failed(), 1u);
}

class MealyRunTest : public testing::TestWithParam<RunCase> {};
TEST_P(MealyRunTest, ComparesTheOutputWordOrNamesTheWrongWord) {
  expectRun(mealy(), GetParam());
}

// When the words differ in length, the difference is one past the shorter word: "1222" against
// "12" differs at symbol 3. Input symbols must be digits within the input count, and expected ones
// within the output count and not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MealyRunTest,
    testing::Values(RunCase{"Passes", "1122 1222", "1222", std::nullopt, ""},
                    RunCase{"UndefinedOutputExpected", "13 1-", "1-", std::nullopt, ""},
                    RunCase{"DiffersAtTheSecond", "1122 1122", "1222", 2, ""},
                    RunCase{"UndefinedWhereDefined", "12 1-", "11", 2, ""},
                    RunCase{"ExpectedShorter", "1122 12", "1222", 3, ""},
                    RunCase{"ExpectedLonger", "11 122", "12", 3, ""},
                    RunCase{"InputOutOfRange", "14 11", "", std::nullopt, "входное слово «14»"},
                    RunCase{"InputNotDigits", "1a 11", "", std::nullopt, "символ 2 («a»)"},
                    RunCase{"ExpectedOutOfRange", "11 13", "", std::nullopt,
                            "ожидаемое слово «13»: символ 2 («3»)"},
                    RunCase{"ExpectedZero", "11 10", "", std::nullopt, "ожидаемое слово «10»"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class WideRunTest : public testing::TestWithParam<RunCase> {};
TEST_P(WideRunTest, TakesSymbolsOfTwoDigits) {
  expectRun(wide(), GetParam());
}

// Widths must be a multiple of 2, "--" is one undefined symbol, a single '-' is refused, and 13 is
// out of range for twelve inputs.
INSTANTIATE_TEST_SUITE_P(
    Cases, WideRunTest,
    testing::Values(RunCase{"Passes", "011202 0112--", "0112--", std::nullopt, ""},
                    RunCase{"DiffersAtTheThird", "011202 011201", "0112--", 3, ""},
                    RunCase{"InputOfOddWidth", "0112020 0112--", "", std::nullopt,
                            "входное слово «0112020»: длина не кратна 2"},
                    RunCase{"ExpectedOfOddWidth", "0112 011", "", std::nullopt,
                            "ожидаемое слово «011»: длина не кратна 2"},
                    RunCase{"ExpectedWithOneMark", "0102 01-", "", std::nullopt, "ожидаемое слово"},
                    RunCase{"InputAboveTwelve", "0113 0101", "", std::nullopt,
                            "входное слово «0113»: символ 2 («13»)"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

class MooreRunTest : public testing::TestWithParam<RunCase> {};
TEST_P(MooreRunTest, GivesTheMarksOfTheStatesEntered) {
  expectRun(moore(), GetParam());
}

// The actual word lists the marks of the states entered, with '-' where the mark is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MooreRunTest,
    testing::Values(RunCase{"Passes", "21121 21-21", "21-21", std::nullopt, ""},
                    RunCase{"DiffersAtTheThird", "21121 21121", "21-21", 3, ""},
                    RunCase{"InputOutOfRange", "3 1", "", std::nullopt, "входное слово «3»"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(TestSuiteRunTest, RunsEveryCaseInOrderAndAnEmptySuitePasses) {
  const Result<TestSuite> suite = readTestSuite("1 1\n\n11 12\n2 2\n12 12\n");
  ASSERT_TRUE(suite);
  const Result<SuiteRun> run = runTestSuite(mealy(), *suite);
  ASSERT_TRUE(run);
  ASSERT_EQ(run->cases.size(), 4u);
  EXPECT_EQ(run->passed(), 3u);
  EXPECT_EQ(run->failed(), 1u);
  EXPECT_EQ(run->cases[3].line, 5);
  EXPECT_EQ(run->cases[3].input, "12");
  EXPECT_EQ(run->cases[3].expected, "12");
  EXPECT_EQ(run->cases[3].actual, "11");

  // The first wrong line stops the run, whatever passed before it.
  const Result<TestSuite> wrongLater = readTestSuite("1 1\n11 1\n9 1\n4 1\n");
  ASSERT_TRUE(wrongLater);
  const Result<SuiteRun> stopped = runTestSuite(mealy(), *wrongLater);
  ASSERT_FALSE(stopped);
  EXPECT_EQ(stopped.error().message.rfind("строка 3: ", 0), 0u) << stopped.error().message;

  // An empty suite runs without error, with no passed and no failed cases.
  const Result<SuiteRun> empty = runTestSuite(moore(), TestSuite{});
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->passed(), 0u);
  EXPECT_EQ(empty->failed(), 0u);
}

TEST(TestSuiteRunTest, JUnitCasesNameTheLineAndTellTheDifference) {
  const Result<TestSuite> suite = readTestSuite("11 12\n\n12 12\n");
  ASSERT_TRUE(suite);
  const Result<SuiteRun> run = runTestSuite(mealy(), *suite);
  ASSERT_TRUE(run);
  // The JUnit suite takes the given name, and each case is named by its line and input.
  const JUnitSuite junit = junitSuiteOf("min-mealy", *run);
  EXPECT_EQ(junit.name, "min-mealy");
  ASSERT_EQ(junit.cases.size(), 2u);
  EXPECT_EQ(junit.cases[0].name, "line 1: 11");
  EXPECT_FALSE(junit.cases[0].failure);
  EXPECT_EQ(junit.cases[1].name, "line 3: 12");
  ASSERT_TRUE(junit.cases[1].failure);
  EXPECT_EQ(junit.cases[1].failure->message,
            "expected 12, actual 11, first difference at symbol 2");
  EXPECT_NE(junit.cases[1].failure->text.find("actual: 11\n"), std::string::npos);
}

}  // namespace
}  // namespace kviral
