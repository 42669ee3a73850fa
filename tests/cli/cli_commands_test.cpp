#include <gtest/gtest.h>

#include <sstream>

#include "cli/commands.h"
#include "files/automaton_file.h"
#include "graphs/dot_writer.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TestData;
using test::TTestFolder;

struct TRun {
  TExitCode Code;
  std::string Out;
  std::string Err;
};

TRun RunTool(const std::vector<std::string>& Args) {
  std::ostringstream Out, Err;
  const TExitCode Code = RunCli(Args, Out, Err, fs::path());
  return {Code, Out.str(), Err.str()};
}

std::string Data(const std::string& Name) {
  return TestData(Name).string();
}

// One command line and what it must give: the exit code, stdout exactly, and
// a part of stderr (empty: stderr must be empty).
struct TCliCase {
  const char* Name;
  std::vector<std::string> Args;
  TExitCode Code;
  std::string Out;
  std::string ErrPart;
};

void PrintTo(const TCliCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class CliCommand : public testing::TestWithParam<TCliCase> {};

TEST_P(CliCommand, GivesItsResultAndExitCode) {
  const TCliCase& Case = GetParam();
  const TRun Result = RunTool(Case.Args);
  EXPECT_EQ(Result.Code, Case.Code);
  EXPECT_EQ(Result.Out, Case.Out);
  if (Case.ErrPart.empty()) {
    EXPECT_EQ(Result.Err, "");
  } else {
    EXPECT_NE(Result.Err.find(Case.ErrPart), std::string::npos) << Result.Err;
  }
}

const std::string MealyExample = Data("files/mealy_example.mla");
const std::string WrongWord = "<введите правильное входное слово>\n";
const std::string Usage = "Использование:";
constexpr auto Ok = TExitCode::Success;
constexpr auto UsageError = TExitCode::Usage;
constexpr auto IoError = TExitCode::InputOutput;
constexpr auto TooBig = TExitCode::ConversionFailed;
constexpr auto BadWord = TExitCode::BadWord;

INSTANTIATE_TEST_SUITE_P(
    Usage, CliCommand,
    testing::Values(
        TCliCase{"NoCommand", {}, UsageError, "", Usage},
        TCliCase{"UnknownCommand", {"convert", MealyExample}, UsageError, "", Usage},
        TCliCase{"ProcessWithoutFolder", {"process", MealyExample}, UsageError, "", Usage},
        TCliCase{"DotOfAnUnknownAutomaton", {"dot", MealyExample, "mili"}, UsageError, "", "mili"},
        TCliCase{
            "DotWithTooManyArguments", {"dot", MealyExample, "mealy", "x"}, UsageError, "", Usage},
        TCliCase{"WordWithoutWord", {"word", MealyExample, "--plain"}, UsageError, "", Usage},
        TCliCase{"WordWithTwoWords", {"word", MealyExample, "1", "2"}, UsageError, "", Usage},
        TCliCase{"RenderWithoutPicture", {"render", MealyExample}, UsageError, "", Usage}),
    [](const auto& Info) { return std::string(Info.param.Name); });

INSTANTIATE_TEST_SUITE_P(
    Dot, CliCommand,
    testing::Values(TCliCase{"MealyExample",
                             {"dot", Data("files/mealy_graph.mla")},
                             Ok,
                             ReadBytes(TestData("graphs/mealy_graph.dot")),
                             ""},
                    TCliCase{"MealyExampleNamed",
                             {"dot", Data("files/mealy_graph.mla"), "mealy"},
                             Ok,
                             ReadBytes(TestData("graphs/mealy_graph.dot")),
                             ""},
                    TCliCase{"MooreExampleIsTheDefaultForAMooreFile",
                             {"dot", Data("files/moore_graph.mra")},
                             Ok,
                             ReadBytes(TestData("graphs/moore_graph.dot")),
                             ""},
                    // The example Mealy automaton converts into three Moore states: (1,2),
                    // (2,1) and (2,0) for the undefined cell of state 2.
                    TCliCase{"ConvertedMoore",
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
                    TCliCase{"TheChosenConversionFailed",
                             {"dot", Data("files/ring33_distinct.mla"), "moore"},
                             TooBig,
                             "",
                             "автомат Мура не построен"},
                    TCliCase{"MissingFile",
                             {"dot", Data("files/missing.mla")},
                             IoError,
                             "",
                             "missing.mla: No such file or directory."},
                    TCliCase{"NotANumber",
                             {"dot", Data("files/bad_token.mla")},
                             IoError,
                             "",
                             "bad_token.mla: Invalid numeric input."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The example: state 1 goes under 1 to state 2 with output 1 and under 2 to
// itself with output 2; state 2 goes under 1 to state 1 with output 2 and has
// nothing under 2.
INSTANTIATE_TEST_SUITE_P(
    Word, CliCommand,
    testing::Values(
        TCliCase{"Formatted", {"word", MealyExample, "1122"}, Ok, " 1 2 2 2\n", ""},
        TCliCase{
            "UndefinedOutputStaysInItsState", {"word", MealyExample, "1222"}, Ok, " 1 - - -\n", ""},
        TCliCase{"Plain", {"word", MealyExample, "12", "--plain"}, Ok, "1-\n", ""},
        TCliCase{"PlainFirst", {"word", MealyExample, "--plain", "12"}, Ok, "1-\n", ""},
        TCliCase{"HexadecimalSymbolsNeedTwoCharacters",
                 {"word", MealyExample, "$1"},
                 BadWord,
                 WrongWord,
                 ""},
        TCliCase{"InputAboveTheCount", {"word", MealyExample, "13"}, BadWord, WrongWord, ""},
        TCliCase{"ADashIsTheWordNotAnOption", {"word", MealyExample, "-1"}, BadWord, WrongWord, ""},
        TCliCase{"AnUnknownOptionIsTheWord",
                 {"word", MealyExample, "--formatted"},
                 BadWord,
                 WrongWord,
                 ""},
        TCliCase{"EmptyWord", {"word", MealyExample, ""}, BadWord, WrongWord, ""},
        // A failed Moore conversion does not matter for the word.
        TCliCase{"MooreConversionFailed",
                 {"word", Data("files/ring33_distinct.mla"), "12"},
                 Ok,
                 " 1 2\n",
                 ""},
        // A Moore file is translated by its Mealy conversion: marks 1 and 2,
        // every state goes to state 2 and so emits 2.
        TCliCase{"MooreFile", {"word", Data("files/moore_example.mra"), "11"}, Ok, " 2 2\n", ""},
        TCliCase{"LoadError",
                 {"word", Data("files/bad_token.mla"), "1"},
                 IoError,
                 "",
                 "Invalid numeric input."}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// The automata "process" must write: loaded and processed through the library.
TWorkspace Processed(const std::string& File) {
  TWorkspace Workspace = TWorkspace::AtStart();
  TDirection Direction = TDirection::MealyToMoore;
  EXPECT_EQ(LoadAutomatonFile(File, Workspace, Direction), std::nullopt);
  Workspace.ProcessAutomatons(Direction);
  return Workspace;
}

TEST(CliHelp, PrintsTheUsageOnStdout) {
  const TRun Result = RunTool({"--help"});
  EXPECT_EQ(Result.Code, TExitCode::Success);
  EXPECT_EQ(Result.Out, CliUsageText());
  EXPECT_EQ(Result.Err, "");
  for (const char* Command : {"process", "dot", "word", "render", "--plain", "min-moore"}) {
    EXPECT_NE(Result.Out.find(Command), std::string::npos) << Command;
  }
}

TEST(CliOutput, AResultThatCannotBeWrittenIsAnError) {
  std::ostringstream Out, Err;
  Out.setstate(std::ios::badbit);
  EXPECT_EQ(RunCli({"dot", MealyExample}, Out, Err, fs::path()), TExitCode::InputOutput);
  EXPECT_NE(Err.str().find("не удалось вывести результат"), std::string::npos);
}

TEST(CliDot, OnlyAnotherFailedConversionDoesNotMatter) {
  const std::string Ring = Data("files/ring33_distinct.mla");
  const TWorkspace Expected = Processed(Ring);
  for (const auto& [Name, Id] :
       {std::pair{"mealy", TAutomatonId::Mealy}, std::pair{"min-mealy", TAutomatonId::MinMealy}}) {
    const TRun Result = RunTool({"dot", Ring, Name});
    EXPECT_EQ(Result.Code, TExitCode::Success);
    EXPECT_EQ(Result.Out, GraphText(Expected, Id));
    EXPECT_EQ(Result.Err, "");
  }
  EXPECT_EQ(RunTool({"dot", Ring}).Out, GraphText(Expected, TAutomatonId::Mealy));
}

TEST(CliProcess, WritesTheFourAutomataIntoANewFolder) {
  TTestFolder Folder;
  const TRun Result = RunTool({"process", MealyExample, (Folder / "out/inner").string()});
  EXPECT_EQ(Result.Code, TExitCode::Success);
  EXPECT_EQ(Result.Out, "");
  EXPECT_EQ(Result.Err, "");

  const fs::path Out = Folder / "out/inner";
  const TWorkspace Expected = Processed(MealyExample);
  EXPECT_EQ(ReadBytes(Out / "mealy.mla"), ReadBytes(MealyExample));
  EXPECT_EQ(ReadBytes(Out / "moore.mra"), MooreFileText(Expected.Moore));
  EXPECT_EQ(ReadBytes(Out / "min-mealy.mla"), MealyFileText(Expected.MinMealy));
  EXPECT_EQ(ReadBytes(Out / "min-moore.mra"), MooreFileText(Expected.MinMoore));
}

TEST(CliProcess, AMooreFileIsProcessedMooreToMealy) {
  TTestFolder Folder;
  const std::string MooreExample = Data("files/moore_example.mra");
  ASSERT_EQ(RunTool({"process", MooreExample, Folder->string()}).Code, TExitCode::Success);
  const TWorkspace Expected = Processed(MooreExample);
  EXPECT_EQ(ReadBytes(Folder / "moore.mra"), ReadBytes(MooreExample));
  EXPECT_EQ(ReadBytes(Folder / "mealy.mla"), MealyFileText(Expected.Mealy));
  EXPECT_EQ(ReadBytes(Folder / "min-mealy.mla"), MealyFileText(Expected.MinMealy));
  EXPECT_EQ(ReadBytes(Folder / "min-moore.mra"), MooreFileText(Expected.MinMoore));
}

TEST(CliProcess, AFailedConversionIsNotWrittenAndNamed) {
  TTestFolder Folder;
  // Files of an earlier run must not pass for this run's results.
  test::WriteBytes(Folder / "moore.mra", "earlier");
  test::WriteBytes(Folder / "min-moore.mra", "earlier");

  const TRun Distinct = RunTool({"process", Data("files/ring33_distinct.mla"), Folder->string()});
  EXPECT_EQ(Distinct.Code, TExitCode::ConversionFailed);
  EXPECT_EQ(Folder.Names(), (std::vector<std::string>{"mealy.mla", "min-mealy.mla"}));
  EXPECT_NE(Distinct.Err.find("moore.mra не записан"), std::string::npos) << Distinct.Err;
  EXPECT_NE(Distinct.Err.find("min-moore.mra не записан"), std::string::npos) << Distinct.Err;

  // Only the unminimised Moore automaton is too big here.
  const TRun Uniform = RunTool({"process", Data("files/ring33_uniform.mla"), Folder->string()});
  EXPECT_EQ(Uniform.Code, TExitCode::ConversionFailed);
  EXPECT_EQ(Folder.Names(),
            (std::vector<std::string>{"mealy.mla", "min-mealy.mla", "min-moore.mra"}));
  EXPECT_EQ(Uniform.Err.find("min-moore"), std::string::npos) << Uniform.Err;
}

TEST(CliProcess, ALoadErrorWritesNothing) {
  TTestFolder Folder;
  const TRun Result = RunTool({"process", Data("files/bad_token.mla"), (Folder / "out").string()});
  EXPECT_EQ(Result.Code, TExitCode::InputOutput);
  EXPECT_NE(Result.Err.find("Invalid numeric input."), std::string::npos) << Result.Err;
  EXPECT_FALSE(fs::exists(Folder / "out"));
}

TEST(CliProcess, AFolderThatCannotBeMadeIsAnError) {
  TTestFolder Folder;
  test::WriteBytes(Folder / "file", "");
  const TRun Result = RunTool({"process", MealyExample, (Folder / "file").string()});
  EXPECT_EQ(Result.Code, TExitCode::InputOutput);
  EXPECT_NE(Result.Err.find("file"), std::string::npos) << Result.Err;
}

TEST(CliRender, DrawsWithTheRealRenderer) {
  TTestFolder Folder;
  const TRun Result =
      RunTool({"render", MealyExample, (Folder / "graph.jpg").string(), "min-moore"});
  EXPECT_EQ(Result.Code, TExitCode::Success) << Result.Err;
  // A JPEG starts with the SOI marker.
  EXPECT_EQ(ReadBytes(Folder / "graph.jpg").substr(0, 2), "\xFF\xD8");
}

TEST(CliRender, ReportsTheRenderersFailureAndAFailedConversion) {
  TTestFolder Folder;
  const TRun Missing = RunTool({"render", MealyExample, (Folder / "missing/graph.jpg").string()});
  EXPECT_EQ(Missing.Code, TExitCode::InputOutput);
  EXPECT_NE(Missing.Err.find("Программа построения графов"), std::string::npos) << Missing.Err;

  const TRun TooBig = RunTool(
      {"render", Data("files/ring33_distinct.mla"), (Folder / "g.jpg").string(), "min-moore"});
  EXPECT_EQ(TooBig.Code, TExitCode::ConversionFailed);
  EXPECT_FALSE(fs::exists(Folder / "g.jpg"));
}

}  // namespace
}  // namespace kviral
