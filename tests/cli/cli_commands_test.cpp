#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "cli/cli.h"
#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/jflap.h"
#include "files/kiss2.h"
#include "files/load.h"
#include "graphs/dot_writer.h"
#include "report/automaton_tables.h"
#include "report/explanation.h"
#include "tests/cli/tool_run.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::readBytes;
using test::runTool;
using test::testData;
using test::TestFolder;
using test::ToolRun;
using test::writeBytes;

std::string data(const std::string& name) {
  return testData(name).string();
}

// What the tool says when it cannot load a file: the sentence naming the
// file, with a full stop.
std::string loadErrorLine(const std::string& path, const std::string& detail) {
  return "kviral-cli: Не удалось загрузить файл \"" + path + "\": " + detail + ".\n";
}

// One command line and what it must give: the exit code, stdout exactly, and
// a part of stderr (empty: stderr must be empty).
struct CliCase {
  const char* name;
  std::vector<std::string> args;
  ExitCode code;
  std::string out;
  std::string errPart;
};

void PrintTo(const CliCase& cliCase, std::ostream* out) {
  *out << cliCase.name;
}

class CliCommand : public testing::TestWithParam<CliCase> {};

TEST_P(CliCommand, GivesItsResultAndExitCode) {
  const CliCase& cliCase = GetParam();
  const ToolRun result = runTool(cliCase.args);
  EXPECT_EQ(result.code, cliCase.code);
  EXPECT_EQ(result.out, cliCase.out);
  if (cliCase.errPart.empty()) {
    EXPECT_EQ(result.err, "");
  } else {
    EXPECT_NE(result.err.find(cliCase.errPart), std::string::npos) << result.err;
  }
}

const std::string MealyExample = data("files/mealy_example.mla");
const std::string WrongWord = "<введите правильное входное слово>\n";
const std::string Usage = "Использование:";
constexpr auto Ok = ExitCode::Success;
constexpr auto UsageError = ExitCode::Usage;
constexpr auto IoError = ExitCode::InputOutput;
constexpr auto TooBig = ExitCode::ConversionFailed;
constexpr auto BadWord = ExitCode::BadWord;

const auto caseName = [](const testing::TestParamInfo<CliCase>& testCase) {
  return std::string(testCase.param.name);
};

INSTANTIATE_TEST_SUITE_P(
    Usage, CliCommand,
    testing::Values(
        CliCase{"NoCommand", {}, UsageError, "", Usage},
        CliCase{"UnknownCommand", {"convert", MealyExample}, UsageError, "", Usage},
        CliCase{"ProcessWithoutFolder", {"process", MealyExample}, UsageError, "", Usage},
        CliCase{"DotOfAnUnknownAutomaton", {"dot", MealyExample, "mili"}, UsageError, "", "mili"},
        CliCase{
            "DotWithTooManyArguments", {"dot", MealyExample, "mealy", "x"}, UsageError, "", Usage},
        CliCase{"WordWithoutWord", {"word", MealyExample, "--plain"}, UsageError, "", Usage},
        CliCase{"WordWithTwoWords", {"word", MealyExample, "1", "2"}, UsageError, "", Usage},
        CliCase{"RenderWithoutPicture", {"render", MealyExample}, UsageError, "", Usage},
        CliCase{"EquivWithOneFile", {"equiv", MealyExample, "--json"}, UsageError, "", Usage},
        CliCase{"EquivWithThreeFiles",
                {"equiv", MealyExample, MealyExample, MealyExample},
                UsageError,
                "",
                Usage},
        CliCase{"ExplainWithoutFile", {"explain", "--json"}, UsageError, "", Usage},
        CliCase{
            "ExplainWithTwoFiles", {"explain", MealyExample, MealyExample}, UsageError, "", Usage},
        CliCase{"ExplainFormatWithoutName",
                {"explain", MealyExample, "--format"},
                UsageError,
                "",
                Usage},
        CliCase{"ExplainUnknownFormat",
                {"explain", MealyExample, "--format", "pdf"},
                UsageError,
                "",
                "«pdf»"},
        CliCase{"ExplainHasNoCsvForm",
                {"explain", MealyExample, "--format", "csv"},
                UsageError,
                "",
                "«csv»"},
        CliCase{"ExplainJsonWithFormat",
                {"explain", MealyExample, "--json", "--format", "md"},
                UsageError,
                "",
                Usage}),
    caseName);

// The Moore answer of the example (its conversion) and one with the mark of
// its third state changed from none to 2: the word 1 2 tells them apart.
const std::string RightAnswer = data("cli/answer_right.mra");
const std::string WrongAnswer = data("cli/answer_wrong.mra");
constexpr auto Differ = ExitCode::NotEquivalent;

INSTANTIATE_TEST_SUITE_P(
    Equiv, CliCommand,
    testing::Values(
        CliCase{"Equivalent", {"equiv", MealyExample, RightAnswer}, Ok, "эквивалентны\n", ""},
        CliCase{"EquivalentTheOtherWay",
                {"equiv", RightAnswer, MealyExample},
                Ok,
                "эквивалентны\n",
                ""},
        CliCase{"Differ",
                {"equiv", MealyExample, WrongAnswer},
                Differ,
                "не эквивалентны\n"
                "входное слово: 1 2\n" +
                    MealyExample + ": 1 -\n" + WrongAnswer + ": 1 2\n",
                ""},
        CliCase{"DifferJson",
                {"equiv", "--json", MealyExample, WrongAnswer},
                Differ,
                "{\"equivalent\": false, \"comparable\": true, \"word\": [1, 2], "
                "\"outputs\": [[1, 0], [1, 2]]}\n",
                ""},
        CliCase{"EquivalentJson",
                {"equiv", MealyExample, RightAnswer, "--json"},
                Ok,
                "{\"equivalent\": true, \"comparable\": true, \"word\": null, \"outputs\": "
                "null}\n",
                ""},
        // The Moore example has one input, the Mealy example two.
        CliCase{"NotComparable",
                {"equiv", MealyExample, data("files/moore_example.mra")},
                Differ,
                "не эквивалентны\n"
                "не сравнимы: у автоматов разное число входных сигналов (2 и 1)\n",
                ""},
        CliCase{"NotComparableJson",
                {"equiv", MealyExample, data("files/moore_example.mra"), "--json"},
                Differ,
                "{\"equivalent\": false, \"comparable\": false, \"word\": null, \"outputs\": "
                "null}\n",
                ""},
        CliCase{"FirstFileMissing",
                {"equiv", data("files/missing.mla"), MealyExample},
                IoError,
                "",
                loadErrorLine(data("files/missing.mla"), "No such file or directory")},
        CliCase{"SecondFileBad",
                {"equiv", MealyExample, data("files/bad_token.mla")},
                IoError,
                "",
                loadErrorLine(data("files/bad_token.mla"), "Invalid numeric input")}),
    caseName);

INSTANTIATE_TEST_SUITE_P(
    Dot, CliCommand,
    testing::Values(CliCase{"MealyExample",
                            {"dot", data("files/mealy_graph.mla")},
                            Ok,
                            readBytes(testData("graphs/mealy_graph.dot")),
                            ""},
                    CliCase{"MealyExampleNamed",
                            {"dot", data("files/mealy_graph.mla"), "mealy"},
                            Ok,
                            readBytes(testData("graphs/mealy_graph.dot")),
                            ""},
                    CliCase{"MooreExampleIsTheDefaultForAMooreFile",
                            {"dot", data("files/moore_graph.mra")},
                            Ok,
                            readBytes(testData("graphs/moore_graph.dot")),
                            ""},
                    // The example Mealy automaton converts into three Moore states: (1,2),
                    // (2,1) and (2,0) for the undefined cell of state 2.
                    CliCase{"ConvertedMoore",
                            {"dot", MealyExample, "moore"},
                            Ok,
                            "digraph g{\r\n"
                            "  a1 [shape=circle label=\"a1\\nw2\"] [color=\"blue\"];\r\n"
                            "  a1 -> a2 [label=z1] [fontcolor=\"red\"];\r\n"
                            "  a1 -> a1 [label=z2] [fontcolor=\"red\"];\r\n"
                            "  a2 [shape=circle label=\"a2\\nw1\"];\r\n"
                            "  a2 -> a1 [label=z1] [fontcolor=\"red\"];\r\n"
                            "  a2 -> a3 [label=z2] [fontcolor=\"red\"];\r\n"
                            "  a3 [shape=circle label=\"a3\\n--\"];\r\n"
                            "  a3 -> a1 [label=z1] [fontcolor=\"red\"];\r\n"
                            "}\r\n",
                            ""},
                    CliCase{"TheChosenConversionFailed",
                            {"dot", data("files/ring128_distinct.mla"), "moore"},
                            TooBig,
                            "",
                            "автомат Мура не построен"},
                    CliCase{"MissingFile",
                            {"dot", data("files/missing.mla")},
                            IoError,
                            "",
                            loadErrorLine(data("files/missing.mla"), "No such file or directory")},
                    CliCase{"NotANumber",
                            {"dot", data("files/bad_token.mla")},
                            IoError,
                            "",
                            loadErrorLine(data("files/bad_token.mla"), "Invalid numeric input")}),
    caseName);

// The example: state 1 goes under 1 to state 2 with output 1 and under 2 to
// itself with output 2; state 2 goes under 1 to state 1 with output 2 and has
// nothing under 2.
INSTANTIATE_TEST_SUITE_P(
    Word, CliCommand,
    testing::Values(
        CliCase{"Formatted", {"word", MealyExample, "1122"}, Ok, " 1 2 2 2\n", ""},
        CliCase{
            "UndefinedOutputStaysInItsState", {"word", MealyExample, "1222"}, Ok, " 1 - - -\n", ""},
        CliCase{"Plain", {"word", MealyExample, "12", "--plain"}, Ok, "1-\n", ""},
        CliCase{"PlainFirst", {"word", MealyExample, "--plain", "12"}, Ok, "1-\n", ""},
        CliCase{"HexadecimalSymbolsNeedTwoCharacters",
                {"word", MealyExample, "$1"},
                BadWord,
                WrongWord,
                ""},
        CliCase{"InputAboveTheCount", {"word", MealyExample, "13"}, BadWord, WrongWord, ""},
        CliCase{"ADashIsTheWordNotAnOption", {"word", MealyExample, "-1"}, BadWord, WrongWord, ""},
        CliCase{"AnUnknownOptionIsTheWord",
                {"word", MealyExample, "--formatted"},
                BadWord,
                WrongWord,
                ""},
        CliCase{"EmptyWord", {"word", MealyExample, ""}, BadWord, WrongWord, ""},
        // A failed Moore conversion does not matter for the word.
        CliCase{"MooreConversionFailed",
                {"word", data("files/ring128_distinct.mla"), "12"},
                Ok,
                " 1 2\n",
                ""},
        // A Moore file is translated by its Mealy conversion: marks 1 and 2,
        // every state goes to state 2 and so emits 2.
        CliCase{"MooreFile", {"word", data("files/moore_example.mra"), "11"}, Ok, " 2 2\n", ""},
        CliCase{"LoadError",
                {"word", data("files/bad_token.mla"), "1"},
                IoError,
                "",
                loadErrorLine(data("files/bad_token.mla"), "Invalid numeric input")}),
    caseName);

// The automata "process" must write: loaded and processed through the library.
Workspace processed(const std::string& file) {
  Workspace workspace = Workspace::atStart();
  Result<AnyAutomaton> loaded = loadAutomaton(file, workspace);
  EXPECT_TRUE(loaded.ok()) << loaded.error().message;
  if (!loaded) return workspace;
  const AutomatonKind direction = kindOf(*loaded);
  workspace.enter(std::move(loaded).value());
  workspace.process(direction);
  return workspace;
}

const std::string SampleKiss2 = data("files/sample.kiss2");
const std::string SampleJson = data("files/sample.json");

std::string golden(const std::string& name) {
  return readBytes(testData("tables/" + name));
}

// show: the window's tables; --format anywhere after FILE.
INSTANTIATE_TEST_SUITE_P(
    Show, CliCommand,
    testing::Values(
        CliCase{"TextByDefault", {"show", SampleKiss2}, Ok, golden("sample.txt"), ""},
        CliCase{"Text", {"show", SampleKiss2, "--format", "text"}, Ok, golden("sample.txt"), ""},
        CliCase{"Csv", {"show", SampleKiss2, "--format", "csv"}, Ok, golden("sample.csv"), ""},
        CliCase{"Markdown",
                {"show", SampleKiss2, "--format", "md", "mealy"},
                Ok,
                golden("sample.md"),
                ""},
        CliCase{"Latex",
                {"show", SampleKiss2, "mealy", "--format", "latex"},
                Ok,
                golden("sample.tex"),
                ""},
        CliCase{"Html", {"show", SampleKiss2, "--format", "html"}, Ok, golden("sample.html"), ""},
        CliCase{"MooreFromJson",
                {"show", SampleJson},
                Ok,
                "Автомат Мура: отмеченная таблица переходов\n"
                "W   1   2\n"
                "A   A1  A2\n"
                "Z1  2   1\n"
                "Z2  1   -\n",
                ""},
        CliCase{"ChosenAutomaton",
                {"show", SampleKiss2, "min-moore"},
                Ok,
                tablesText(processed(SampleKiss2), AutomatonId::MinMoore, TableFormat::Text),
                ""},
        CliCase{"UnknownFormat",
                {"show", SampleKiss2, "--format", "xml"},
                UsageError,
                "",
                "show: неизвестный формат «xml»"},
        CliCase{"FormatWithoutName", {"show", SampleKiss2, "--format"}, UsageError, "", Usage},
        CliCase{"TwoAutomata", {"show", SampleKiss2, "mealy", "moore"}, UsageError, "", Usage},
        CliCase{"UnknownAutomaton",
                {"show", SampleKiss2, "mili"},
                UsageError,
                "",
                "show: неизвестный автомат «mili»"},
        CliCase{"NoFile", {"show"}, UsageError, "", Usage},
        CliCase{"NotBuilt",
                {"show", data("files/ring128_distinct.mla"), "moore"},
                TooBig,
                "",
                "автомат Мура не построен"},
        CliCase{"Kiss2Error",
                {"show", data("files/conflict.kiss2")},
                IoError,
                "",
                loadErrorLine(data("files/conflict.kiss2"),
                              "строки 3 и 4: разные переходы из состояния \"a\" при входе 0")}),
    caseName);

// Every command that takes a FILE reads KISS2 and JSON.
INSTANTIATE_TEST_SUITE_P(
    OtherFormats, CliCommand,
    testing::Values(
        CliCase{"DotOfKiss2",
                {"dot", SampleKiss2},
                Ok,
                graphText(processed(SampleKiss2), AutomatonId::Mealy),
                ""},
        CliCase{"DotOfJson",
                {"dot", SampleJson, "min-mealy"},
                Ok,
                graphText(processed(SampleJson), AutomatonId::MinMealy),
                ""},
        // The Moore file's steps: 1 -> 2 emits mark 2; 2 stays under 2 and emits its own.
        CliCase{"WordOfJson", {"word", SampleJson, "12"}, Ok, " 2 2\n", ""},
        // idle under 00 stays idle with 00 (2), under 01 goes busy with 10 (3).
        CliCase{"WordOfKiss2", {"word", SampleKiss2, "124"}, Ok, " 2 3 1\n", ""}),
    caseName);

TEST(CliHelp, PrintsTheUsageOnStdout) {
  const ToolRun result = runTool({"--help"});
  EXPECT_EQ(result.code, ExitCode::Success);
  EXPECT_EQ(result.out, usageText());
  EXPECT_EQ(result.err, "");
  for (const char* command :
       {"process",  "dot",       "word",    "render",  "show",
        "export",   "equiv",     "explain", "--plain", "--json",
        "--format", "min-moore", "*.kiss2", "*.json",  "5 автоматы не эквивалентны",
        "trace",    "test",      "--all",   "--junit", "6 не пройден хотя бы один тест"}) {
    EXPECT_NE(result.out.find(command), std::string::npos) << command;
  }
}

// explain prints what the library makes of the recorded run, in the form
// asked for.
TEST(CliExplain, PrintsTheRecordedRunInEachForm) {
  for (const std::string& file : {MealyExample, data("files/moore_example.mra")}) {
    Workspace workspace = Workspace::atStart();
    Result<AnyAutomaton> loaded = loadAutomatonFile(file, workspace);
    ASSERT_TRUE(loaded.ok());
    const AutomatonKind direction = kindOf(*loaded);
    workspace.enter(std::move(loaded).value());
    ProcessTrace trace;
    workspace.process(direction, &trace);
    const Explanation explanation = explain(trace);

    const std::pair<std::vector<std::string>, std::string> forms[] = {
        {{}, formatExplanation(explanation, TableFormat::Text)},
        {{"--format", "text"}, formatExplanation(explanation, TableFormat::Text)},
        {{"--format", "md"}, formatExplanation(explanation, TableFormat::Markdown)},
        {{"--format", "html"}, formatExplanation(explanation, TableFormat::Html)},
        {{"--format", "latex"}, formatExplanation(explanation, TableFormat::Latex)},
        {{"--json"}, explanationJson(trace)},
    };
    for (const auto& [options, expected] : forms) {
      std::vector<std::string> args{"explain"};
      args.insert(args.end(), options.begin(), options.end());
      args.push_back(file);  // options may come first
      const ToolRun result = runTool(args);
      EXPECT_EQ(result.code, ExitCode::Success);
      EXPECT_EQ(result.out, expected) << testing::PrintToString(args);
      EXPECT_EQ(result.err, "");
    }
  }
}

TEST(CliExplain, AFailedConversionIsExplainedAndExitsWithThree) {
  const ToolRun result = runTool({"explain", data("files/ring128_distinct.mla")});
  EXPECT_EQ(result.code, ExitCode::ConversionFailed);
  EXPECT_NE(result.out.find("автомат Мура не построен."), std::string::npos);
  EXPECT_EQ(result.err,
            "kviral-cli: автомат Мура не построен: преобразованию нужно больше 255 состояний\n"
            "kviral-cli: минимизированный автомат Мура не построен: преобразованию нужно больше "
            "255 состояний\n");

  const ToolRun missing = runTool({"explain", data("files/missing.mla")});
  EXPECT_EQ(missing.code, ExitCode::InputOutput);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, loadErrorLine(data("files/missing.mla"), "No such file or directory"));
}

TEST(CliOutput, AResultThatCannotBeWrittenIsAnError) {
  std::ostringstream out;
  std::ostringstream err;
  out.setstate(std::ios::badbit);
  EXPECT_EQ(runCli({"dot", MealyExample}, out, err, fs::path()), ExitCode::InputOutput);
  EXPECT_EQ(err.str(), "kviral-cli: не удалось вывести результат\n");
}

TEST(CliDot, OnlyAnotherFailedConversionDoesNotMatter) {
  const std::string ring = data("files/ring128_distinct.mla");
  const Workspace expected = processed(ring);
  for (const auto& [name, id] :
       {std::pair{"mealy", AutomatonId::Mealy}, std::pair{"min-mealy", AutomatonId::MinMealy}}) {
    const ToolRun result = runTool({"dot", ring, name});
    EXPECT_EQ(result.code, ExitCode::Success);
    EXPECT_EQ(result.out, graphText(expected, id));
    EXPECT_EQ(result.err, "");
  }
  EXPECT_EQ(runTool({"dot", ring}).out, graphText(expected, AutomatonId::Mealy));
}

TEST(CliProcess, WritesTheFourAutomataIntoANewFolder) {
  TestFolder folder;
  const ToolRun result = runTool({"process", MealyExample, (folder / "out/inner").string()});
  EXPECT_EQ(result.code, ExitCode::Success);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "");

  const fs::path out = folder / "out/inner";
  const Workspace expected = processed(MealyExample);
  EXPECT_EQ(readBytes(out / "mealy.mla"), readBytes(MealyExample));
  EXPECT_EQ(readBytes(out / "moore.mra"), fileText(expected.moore));
  EXPECT_EQ(readBytes(out / "min-mealy.mla"), fileText(expected.minMealy));
  EXPECT_EQ(readBytes(out / "min-moore.mra"), fileText(expected.minMoore));
}

TEST(CliProcess, AMooreFileIsProcessedMooreToMealy) {
  TestFolder folder;
  const std::string mooreExample = data("files/moore_example.mra");
  ASSERT_EQ(runTool({"process", mooreExample, folder->string()}).code, ExitCode::Success);
  const Workspace expected = processed(mooreExample);
  EXPECT_EQ(readBytes(folder / "moore.mra"), readBytes(mooreExample));
  EXPECT_EQ(readBytes(folder / "mealy.mla"), fileText(expected.mealy));
  EXPECT_EQ(readBytes(folder / "min-mealy.mla"), fileText(expected.minMealy));
  EXPECT_EQ(readBytes(folder / "min-moore.mra"), fileText(expected.minMoore));
}

TEST(CliProcess, AFailedConversionIsNotWrittenAndNamed) {
  TestFolder folder;
  // Files of an earlier run must not pass for this run's results.
  test::writeBytes(folder / "moore.mra", "earlier");
  test::writeBytes(folder / "min-moore.mra", "earlier");

  const ToolRun distinct =
      runTool({"process", data("files/ring128_distinct.mla"), folder->string()});
  EXPECT_EQ(distinct.code, ExitCode::ConversionFailed);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"mealy.mla", "min-mealy.mla"}));
  EXPECT_EQ(distinct.err,
            "kviral-cli: автомат Мура не построен: преобразованию нужно больше 255 состояний; "
            "moore.mra не записан\n"
            "kviral-cli: минимизированный автомат Мура не построен: преобразованию нужно больше "
            "255 состояний; min-moore.mra не записан\n");

  // Only the unminimised Moore automaton is too big here.
  const ToolRun uniform = runTool({"process", data("files/ring128_uniform.mla"), folder->string()});
  EXPECT_EQ(uniform.code, ExitCode::ConversionFailed);
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{"mealy.mla", "min-mealy.mla", "min-moore.mra"}));
  EXPECT_EQ(uniform.err.find("min-moore"), std::string::npos) << uniform.err;
}

// Only an earlier result file is removed for a result that could not be
// built, never what is not a regular file.
TEST(CliProcess, AFailedConversionRemovesOnlyRegularFiles) {
  TestFolder folder;
  ASSERT_EQ(mkfifo((folder / "moore.mra").c_str(), 0666), 0);
  fs::create_directory(folder / "min-moore.mra");
  const ToolRun result = runTool({"process", data("files/ring128_distinct.mla"), folder->string()});
  EXPECT_EQ(result.code, ExitCode::ConversionFailed);
  EXPECT_TRUE(fs::is_fifo(folder / "moore.mra"));
  EXPECT_TRUE(fs::is_directory(folder / "min-moore.mra"));
}

TEST(CliProcess, ALoadErrorWritesNothing) {
  TestFolder folder;
  const ToolRun result =
      runTool({"process", data("files/bad_token.mla"), (folder / "out").string()});
  EXPECT_EQ(result.code, ExitCode::InputOutput);
  EXPECT_EQ(result.err, loadErrorLine(data("files/bad_token.mla"), "Invalid numeric input"));
  EXPECT_FALSE(fs::exists(folder / "out"));
}

TEST(CliProcess, AFolderThatCannotBeMadeIsAnError) {
  TestFolder folder;
  test::writeBytes(folder / "file", "");
  const ToolRun result = runTool({"process", MealyExample, (folder / "file").string()});
  EXPECT_EQ(result.code, ExitCode::InputOutput);
  EXPECT_EQ(result.err, "kviral-cli: Не удалось создать папку \"" + (folder / "file").string() +
                            "\": Not a directory.\n");
}

TEST(CliProcess, AFileThatCannotBeSavedIsNamed) {
  TestFolder folder;
  std::filesystem::create_directory(folder / "min-mealy.mla");
  const ToolRun result = runTool({"process", MealyExample, folder->string()});
  EXPECT_EQ(result.code, ExitCode::InputOutput);
  EXPECT_EQ(result.err, "kviral-cli: Не удалось сохранить файл \"" +
                            (folder / "min-mealy.mla").string() + "\": Is a directory.\n");
}

TEST(CliProcess, JsonPrintsTheFourAutomataAfterWritingThem) {
  TestFolder folder;
  const ToolRun result = runTool({"process", SampleKiss2, folder->string(), "--json"});
  EXPECT_EQ(result.code, ExitCode::Success);
  EXPECT_EQ(result.err, "");
  const Workspace expected = processed(SampleKiss2);
  EXPECT_EQ(result.out, workspaceJson(expected));
  EXPECT_EQ(readBytes(folder / "min-moore.mra"), fileText(expected.minMoore));
}

TEST(CliProcess, JsonGivesNullForWhatWasNotBuilt) {
  TestFolder folder;
  const std::string ring = data("files/ring128_distinct.mla");
  const ToolRun result = runTool({"process", "--json", ring, folder->string()});
  EXPECT_EQ(result.code, ExitCode::ConversionFailed);
  EXPECT_EQ(result.out, workspaceJson(processed(ring)));
  EXPECT_NE(result.out.find("\"min-moore\": null"), std::string::npos);

  const ToolRun failed =
      runTool({"process", data("files/bad_token.mla"), folder->string(), "--json"});
  EXPECT_EQ(failed.code, ExitCode::InputOutput);
  EXPECT_EQ(failed.out, "");
}

TEST(CliExport, WritesKiss2OrJsonByTheExtension) {
  TestFolder folder;
  const Workspace kiss = processed(SampleKiss2);
  const Workspace json = processed(SampleJson);
  const struct {
    std::vector<std::string> args;
    std::string written;
  } cases[] = {
      {{"export", SampleKiss2, (folder / "a.kiss2").string()}, kiss2Text(kiss.mealy)},
      {{"export", SampleKiss2, (folder / "b.json").string(), "min-moore"},
       automatonJson(kiss.minMoore)},
      {{"export", SampleJson, (folder / "c.KISS").string()}, kiss2Text(json.moore)},
      {{"export", SampleJson, (folder / "d.json").string(), "mealy"}, automatonJson(json.mealy)},
  };
  for (const auto& [args, written] : cases) {
    const ToolRun result = runTool(args);
    EXPECT_EQ(result.code, ExitCode::Success) << args[2];
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(readBytes(args[2]), written) << args[2];
  }
}

TEST(CliExport, RefusesOtherNamesAndReportsFailures) {
  TestFolder folder;
  // The name is checked before anything is read.
  const ToolRun text = runTool({"export", data("files/missing.mla"), (folder / "a.txt").string()});
  EXPECT_EQ(text.code, ExitCode::Usage);
  EXPECT_NE(text.err.find("export: ВЫХОД должен оканчиваться на .kiss2, .json или .jff"),
            std::string::npos);
  EXPECT_EQ(runTool({"export", SampleKiss2, (folder / "a.mla").string()}).code, ExitCode::Usage);
  EXPECT_EQ(runTool({"export", SampleKiss2}).code, ExitCode::Usage);
  EXPECT_EQ(runTool({"export", SampleKiss2, (folder / "a.json").string(), "mili"}).code,
            ExitCode::Usage);

  const ToolRun tooBig = runTool(
      {"export", data("files/ring128_distinct.mla"), (folder / "m.json").string(), "moore"});
  EXPECT_EQ(tooBig.code, ExitCode::ConversionFailed);
  EXPECT_NE(tooBig.err.find("автомат Мура не построен"), std::string::npos);

  std::filesystem::create_directory(folder / "dir.kiss2");
  const ToolRun blocked = runTool({"export", SampleKiss2, (folder / "dir.kiss2").string()});
  EXPECT_EQ(blocked.code, ExitCode::InputOutput);
  EXPECT_EQ(blocked.err, "kviral-cli: Не удалось сохранить файл \"" +
                             (folder / "dir.kiss2").string() + "\": Is a directory.\n");

  const ToolRun badFile =
      runTool({"export", data("files/conflict.kiss2"), (folder / "c.json").string()});
  EXPECT_EQ(badFile.code, ExitCode::InputOutput);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"dir.kiss2"});
}

// A JFLAP file converted: its numbers told on stderr, the names and places
// kept in a JFLAP file written from it, a JFLAP file written from another
// format; a file JFLAP could make that is no automaton here is refused with
// what is at fault.
TEST(CliExport, ConvertsJflapFiles) {
  TestFolder folder;
  const std::string file = data("files/jflap/putflap_mealy.jff");
  const ToolRun toKiss = runTool({"export", file, (folder / "m.kiss2").string()});
  EXPECT_EQ(toKiss.code, ExitCode::Success) << toKiss.err;
  EXPECT_EQ(
      toKiss.err,
      "kviral-cli: Номера символов и состояний файла JFLAP: входы l → 1, i → 2, d → 3, e → 4, "
      "j → 5, f → 6, c → 7; выходы g → 1, h → 2, j → 3, k → 4, d → 5, i → 6, e → 7, l → 8; "
      "состояния q0 → 1, q1 → 2, q2 → 3, q3 → 4, q4 → 5, q5 → 6\n");
  const Result<JflapMachine> read = readJflap(readBytes(file));
  ASSERT_TRUE(read);
  EXPECT_EQ(readBytes(folder / "m.kiss2"), kiss2Text(std::get<MealyAutomaton>(read->automaton)));

  ASSERT_EQ(runTool({"export", file, (folder / "m.jff").string()}).code, ExitCode::Success);
  const Result<JflapMachine> again = readJflap(readBytes(folder / "m.jff"));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->automaton, read->automaton);
  EXPECT_EQ(again->extras, read->extras);

  // Converted, the Moore automaton keeps the symbols' names, not the states'.
  ASSERT_EQ(runTool({"export", file, (folder / "moore.jff").string(), "moore"}).code,
            ExitCode::Success);
  const Result<JflapMachine> moore = readJflap(readBytes(folder / "moore.jff"));
  ASSERT_TRUE(moore);
  EXPECT_EQ(moore->extras.inputs, read->extras.inputs);
  EXPECT_EQ(std::get<MooreAutomaton>(moore->automaton).stateCount(),
            processed(file).moore.stateCount());

  const ToolRun fromKiss = runTool({"export", SampleKiss2, (folder / "k.jff").string()});
  EXPECT_EQ(fromKiss.code, ExitCode::Success);
  EXPECT_EQ(fromKiss.err, "");
  EXPECT_EQ(readBytes(folder / "k.jff"), jflapText(processed(SampleKiss2).mealy));

  const std::string bad = data("files/jflap/nondeterministic.jff");
  const ToolRun refused = runTool({"export", bad, (folder / "bad.kiss2").string()});
  EXPECT_EQ(refused.code, ExitCode::InputOutput);
  EXPECT_EQ(refused.err, loadErrorLine(bad,
                                       "из состояния q0 два перехода по «0»: в q1 и в q0 — "
                                       "автомат недетерминирован"));
  EXPECT_FALSE(fs::exists(folder / "bad.kiss2"));
}

// A file's text quoted in a message cannot steer the terminal: a state
// named with ESC and BEL (a title change) is shown escaped.
TEST(CliErrors, ControlBytesOfTheFileAreShownEscaped) {
  TestFolder folder;
  const fs::path file = folder / "title.kiss2";
  test::writeBytes(file, ".i 1\n.o 1\n0 \x1b]0;x\x07 a 1\n0 \x1b]0;x\x07 b 1\n");
  const ToolRun run = runTool({"show", file.string()});
  EXPECT_EQ(run.code, ExitCode::InputOutput);
  EXPECT_EQ(run.err, loadErrorLine(file.string(),
                                   "строки 3 и 4: разные переходы из состояния "
                                   "\"\\x1b]0;x\\x07\" при входе 0"));
}

// Names are the system's bytes: an input and a folder whose names are not
// UTF-8 are read and written under exactly those names.
TEST(CliProcess, NamesThatAreNotUtf8AreUsedAsTheyAre) {
  TestFolder folder;
  const fs::path input = folder / "in\xff\xfe.mla";
  test::writeBytes(input, readBytes(MealyExample));
  const fs::path out = folder / "out\xe9";
  const ToolRun result = runTool({"process", input.string(), out.string()});
  EXPECT_EQ(result.code, ExitCode::Success) << result.err;
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"in\xff\xfe.mla", "out\xe9"}));
  const Workspace expected = processed(MealyExample);
  EXPECT_EQ(readBytes(out / "mealy.mla"), readBytes(MealyExample));
  EXPECT_EQ(readBytes(out / "min-moore.mra"), fileText(expected.minMoore));

  const fs::path missing = folder / "missing\xff.mla";
  EXPECT_EQ(runTool({"process", missing.string(), out.string()}).err,
            loadErrorLine(missing.string(), "No such file or directory"));
}

// What stands where a result goes and is not a regular file is neither
// replaced nor written through; the first such file ends the run.
TEST(CliProcess, AResultIsNotWrittenOverAFifoOrADevice) {
  TestFolder folder;
  ASSERT_EQ(mkfifo((folder / "mealy.mla").c_str(), 0666), 0);
  const ToolRun fifo = runTool({"process", MealyExample, folder->string()});
  EXPECT_EQ(fifo.code, ExitCode::InputOutput);
  EXPECT_EQ(fifo.err, "kviral-cli: Не удалось сохранить файл \"" + (folder / "mealy.mla").string() +
                          "\": это не обычный файл, а именованный канал.\n");
  EXPECT_TRUE(fs::is_fifo(folder / "mealy.mla"));

  if (geteuid() != 0) GTEST_SKIP() << "only the superuser makes device nodes";
  fs::remove(folder / "mealy.mla");
  // The numbers of /dev/full.
  ASSERT_EQ(mknod((folder / "moore.mra").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);
  const ToolRun device = runTool({"process", MealyExample, folder->string()});
  EXPECT_EQ(device.code, ExitCode::InputOutput);
  EXPECT_EQ(device.err, "kviral-cli: Не удалось сохранить файл \"" +
                            (folder / "moore.mra").string() +
                            "\": это не обычный файл, а символьное устройство.\n");
  EXPECT_TRUE(fs::is_character_file(folder / "moore.mra"));
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"mealy.mla", "moore.mra"}));
}

TEST(CliRender, DrawsWithTheRealRenderer) {
  TestFolder folder;
  const ToolRun result =
      runTool({"render", MealyExample, (folder / "graph.jpg").string(), "min-moore"});
  EXPECT_EQ(result.code, ExitCode::Success) << result.err;
  // A JPEG starts with the SOI marker.
  EXPECT_EQ(readBytes(folder / "graph.jpg").substr(0, 2), "\xFF\xD8");
}

TEST(CliRender, ReportsTheRenderersFailureAndAFailedConversion) {
  TestFolder folder;
  const ToolRun missing =
      runTool({"render", MealyExample, (folder / "missing/graph.jpg").string()});
  EXPECT_EQ(missing.code, ExitCode::InputOutput);
  // Drawn in a private folder, the picture cannot be put in place.
  const std::string named =
      "kviral-cli: Не удалось сохранить файл \"" + (folder / "missing/graph.jpg").string() + "\": ";
  EXPECT_EQ(missing.err.rfind(named, 0), 0u) << missing.err;

  const ToolRun tooBig = runTool(
      {"render", data("files/ring128_distinct.mla"), (folder / "g.jpg").string(), "min-moore"});
  EXPECT_EQ(tooBig.code, ExitCode::ConversionFailed);
  EXPECT_EQ(tooBig.err,
            "kviral-cli: минимизированный автомат Мура не построен: преобразованию нужно больше "
            "255 состояний\n");
  EXPECT_FALSE(fs::exists(folder / "g.jpg"));
}

// --- trace and test -------------------------------------------------------------

// mealy_example: state 1 goes under 1 to 2 with 1 and stays under 2 with 2;
// state 2 goes under 1 to 1 with 2 and has nothing under 2.
const std::string SuitePass = data("cli/suite_pass.txt");
const std::string SuiteFail = data("cli/suite_fail.txt");
const std::string SuiteBadWord = data("cli/suite_bad_word.txt");
const std::string Ring = data("files/ring128_distinct.mla");
constexpr auto Failed = ExitCode::TestsFailed;

const std::string MealyTrace =
    "начало: состояние 1\n"
    "шаг  состояние  вход  новое состояние   выход\n"
    "1    1          1     2                 1\n"
    "2    2          2     2 (перехода нет)  -\n"
    "3    2          1     1                 2\n";

INSTANTIATE_TEST_SUITE_P(
    TraceAndTest, CliCommand,
    testing::Values(
        CliCase{"Trace", {"trace", MealyExample, "121"}, Ok, MealyTrace, ""},
        // Converted, the Moore automaton gives the same outputs, entering
        // a state marked with nothing where the Mealy one had no transition.
        CliCase{"TraceOfTheMooreForm",
                {"trace", MealyExample, "12", "moore"},
                Ok,
                "начало: состояние 1, выход 2\n"
                "шаг  состояние  вход  новое состояние  выход\n"
                "1    1          1     2                1\n"
                "2    2          2     3                -\n",
                ""},
        CliCase{"TraceWrongWord",
                {"trace", MealyExample, "13"},
                BadWord,
                "",
                "kviral-cli: входное слово «13»: символ 2 («3») - нет такого входного сигнала\n"},
        CliCase{"TraceEmptyWord", {"trace", MealyExample, ""}, BadWord, "", "пустое слово"},
        CliCase{"TraceWithoutWord", {"trace", MealyExample, "--json"}, UsageError, "", Usage},
        CliCase{"TraceUnknownAutomaton",
                {"trace", MealyExample, "1", "mili"},
                UsageError,
                "",
                "«mili»"},
        CliCase{"TraceNotBuilt", {"trace", Ring, "1", "min-moore"}, TooBig, "", "не построен"},
        CliCase{"TraceMissingFile",
                {"trace", data("files/missing.mla"), "1"},
                IoError,
                "",
                loadErrorLine(data("files/missing.mla"), "No such file or directory")},
        CliCase{"TestPasses",
                {"test", MealyExample, SuitePass},
                Ok,
                "строка 3: 1122 - пройден\n"
                "строка 4: 12 - пройден\n"
                "строка 5: 2 - пройден\n"
                "пройдено: 3 из 3, не пройдено: 0\n",
                ""},
        CliCase{"TestFails",
                {"test", MealyExample, SuiteFail, "min-moore"},
                Failed,
                "строка 1: 1122 - пройден\n"
                "строка 3: 12 - не пройден: ожидалось 11, получено 1-, первое различие в "
                "символе 2\n"
                "строка 4: 21 - не пройден: ожидалось 22, получено 21, первое различие в "
                "символе 2\n"
                "пройдено: 1 из 3, не пройдено: 2\n",
                ""},
        CliCase{"TestBadWordNamesItsLine",
                {"test", MealyExample, SuiteBadWord},
                BadWord,
                "",
                "kviral-cli: набор тестов \"" + SuiteBadWord +
                    "\": строка 3: входное слово «13»: символ 2 («3») - нет такого входного "
                    "сигнала\n"},
        CliCase{"TestBadLine",
                {"test", MealyExample, data("cli/suite_bad_line.txt")},
                IoError,
                "",
                "kviral-cli: Не удалось загрузить набор тестов \"" +
                    data("cli/suite_bad_line.txt") +
                    "\": строка 2: нужны два слова через пробел: входное и ожидаемое.\n"},
        CliCase{"TestMissingSuite",
                {"test", MealyExample, data("cli/missing.txt")},
                IoError,
                "",
                "No such file or directory.\n"},
        CliCase{"TestMissingFile",
                {"test", data("files/missing.mla"), SuitePass},
                IoError,
                "",
                loadErrorLine(data("files/missing.mla"), "No such file or directory")},
        CliCase{"TestNotBuilt", {"test", Ring, SuitePass, "min-moore"}, TooBig, "", "не построен"},
        CliCase{"TestWithoutSuite", {"test", MealyExample}, UsageError, "", Usage},
        CliCase{"TestAutomatonAndAll",
                {"test", MealyExample, SuitePass, "moore", "--all"},
                UsageError,
                "",
                Usage},
        CliCase{"TestJunitWithoutFile",
                {"test", MealyExample, SuitePass, "--junit"},
                UsageError,
                "",
                Usage},
        CliCase{"TestUnknownAutomaton",
                {"test", MealyExample, SuitePass, "mili"},
                UsageError,
                "",
                "«mili»"}),
    caseName);

ToolRun runJson(const std::vector<std::string>& args, nlohmann::json& json) {
  ToolRun result = runTool(args);
  json = nlohmann::json::parse(result.out, nullptr, false);
  EXPECT_FALSE(json.is_discarded()) << result.out;
  return result;
}

TEST(CliTrace, JsonGivesEveryStepAndTheStartMarkOfAMooreAutomaton) {
  nlohmann::json mealy;
  EXPECT_EQ(runJson({"trace", MealyExample, "121", "--json"}, mealy).code, ExitCode::Success);
  EXPECT_EQ(mealy, nlohmann::json::parse(R"({"automaton": "mealy", "start": 1, "steps": [
      {"input": 1, "from": 1, "to": 2, "next_defined": true, "output": 1},
      {"input": 2, "from": 2, "to": 2, "next_defined": false, "output": null},
      {"input": 1, "from": 2, "to": 1, "next_defined": true, "output": 2}]})"));

  // The Moore example: one input, state 1 marked 2 goes to 2 marked 1.
  nlohmann::json moore;
  EXPECT_EQ(runJson({"trace", data("files/moore_example.mra"), "1", "--json"}, moore).code,
            ExitCode::Success);
  EXPECT_EQ(moore["automaton"], "moore");
  ASSERT_TRUE(moore.contains("start_output"));
  EXPECT_EQ(moore["start_output"], 1);
  EXPECT_EQ(moore["steps"].size(), 1u);
  EXPECT_FALSE(mealy.contains("start_output"));
}

TEST(CliTest, JsonGivesEveryCaseAndAllKeysTheBuiltAutomata) {
  nlohmann::json one;
  EXPECT_EQ(runJson({"test", MealyExample, SuiteFail, "--json"}, one).code, ExitCode::TestsFailed);
  EXPECT_EQ(one["automaton"], "mealy");
  EXPECT_EQ(one["passed"], 1);
  EXPECT_EQ(one["failed"], 2);
  ASSERT_EQ(one["cases"].size(), 3u);
  EXPECT_EQ(one["cases"][1], nlohmann::json::parse(R"({"line": 3, "input": "12",
      "expected": "11", "actual": "1-", "passed": false, "first_difference": 2})"));
  EXPECT_TRUE(one["cases"][0]["first_difference"].is_null());
  EXPECT_EQ(one["cases"][0]["passed"], true);

  nlohmann::json all;
  EXPECT_EQ(runJson({"test", MealyExample, SuitePass, "--all", "--json"}, all).code,
            ExitCode::Success);
  ASSERT_EQ(all.size(), 4u);
  for (const AutomatonInfo& info : Automata) {
    const nlohmann::json& run = all[std::string(info.cliName)];
    EXPECT_EQ(run["automaton"], info.cliName);
    EXPECT_EQ(run["passed"], 3);
    EXPECT_EQ(run["failed"], 0);
  }
}

TEST(CliTest, AllRunsWhatWasBuiltAndSaysWhatWasNot) {
  TestFolder folder;
  writeBytes(folder / "ring.txt", "1 1\r\n11 11\r\n");
  nlohmann::json all;
  const ToolRun result =
      runJson({"test", Ring, (folder / "ring.txt").string(), "--all", "--json"}, all);
  EXPECT_EQ(result.code, ExitCode::ConversionFailed);
  EXPECT_NE(result.err.find("автомат Мура не построен"), std::string::npos) << result.err;
  EXPECT_TRUE(all.contains("mealy"));
  EXPECT_TRUE(all.contains("min-mealy"));
  EXPECT_FALSE(all.contains("moore"));
  EXPECT_EQ(all["mealy"]["passed"], 2);

  // A failure wins over what was not built.
  writeBytes(folder / "ring.txt", "1 2\n");
  EXPECT_EQ(runTool({"test", Ring, (folder / "ring.txt").string(), "--all"}).code,
            ExitCode::TestsFailed);
}

// The JUnit report read back: a suite per automaton run, a case per line,
// a failure for each failed case.
TEST(CliTest, JunitReportHasEverySuiteAndCase) {
  TestFolder folder;
  const std::string report = (folder / "report.xml").string();
  const ToolRun result = runTool({"test", MealyExample, SuiteFail, "--all", "--junit", report});
  EXPECT_EQ(result.code, ExitCode::TestsFailed);
  const std::string xml = readBytes(report);
  const auto count = [&](const std::string& part) {
    std::size_t found = 0;
    for (std::size_t pos = xml.find(part); pos != std::string::npos; pos = xml.find(part, pos + 1))
      ++found;
    return found;
  };
  EXPECT_NE(xml.find("<testsuites tests=\"12\" failures=\"8\""), std::string::npos) << xml;
  for (const AutomatonInfo& info : Automata) {
    EXPECT_EQ(
        count("<testsuite name=\"" + std::string(info.cliName) + "\" tests=\"3\" failures=\"2\""),
        1u)
        << info.cliName;
  }
  EXPECT_EQ(count("<testcase "), 12u);
  EXPECT_EQ(count("<testcase name=\"line 3: 12\""), 4u);
  EXPECT_EQ(count("<failure message=\"expected 11, actual 1-, first difference at symbol 2\""), 4u);
  EXPECT_EQ(count("</failure>"), 8u);

  // A report that cannot be written is a file error, after the results.
  const ToolRun unwritten =
      runTool({"test", MealyExample, SuitePass, "--junit", (folder / "no/r.xml").string()});
  EXPECT_EQ(unwritten.code, ExitCode::InputOutput);
  EXPECT_NE(unwritten.err.find("Не удалось записать файл"), std::string::npos) << unwritten.err;
  EXPECT_FALSE(fs::exists(folder / "no"));
}

}  // namespace
}  // namespace kviral
