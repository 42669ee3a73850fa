// The setting up of a synthesis that kviral-cli and the window share: the
// encoding by name or from a file, the cases of a testbench from a suite or
// at random, and the design written with its testbench beside it.
#include "files/synthesis_setup.h"

#include <gtest/gtest.h>

#include "model/word.h"
#include "report/hdl_verilog.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::readBytes;
using test::TestFolder;
using test::writeBytes;

// Three states, two inputs, two outputs; state 2 has nothing on input 2.
Workspace threeStates() {
  // The table is entered and then processed as a Mealy automaton before any test reads
  // workspace.mealy or synthesises from it.
  Workspace workspace = Workspace::atStart();
  // Each cell is {next state, output}; the {0, 0} in row 2, column 2 is the missing transition the
  // comment above mentions.
  workspace.enter(test::makeMealy(2, {{{2, 1}, {3, 2}}, {{1, 2}, {0, 0}}, {{3, 1}, {1, 2}}}));
  workspace.process(AutomatonKind::Mealy);
  return workspace;
}

TEST(SynthesisSetup, EncodingComesByNameOrFromAFile) {
  const Workspace workspace = threeStates();
  const TestFolder folder;
  writeBytes(folder / "good.txt", "11\n01\n10\n");
  writeBytes(folder / "clash.txt", "11\n01\n11\n");
  const struct {
    std::string encoding;
    std::vector<std::uint64_t> codes;  // when made
    std::string errorPart;             // when not
  } cases[] = {
      {"binary", {0, 1, 2}, ""},
      {"onehot", {1, 2, 4}, ""},
      {(folder / "good.txt").string(), {3, 1, 2}, ""},
      {(folder / "clash.txt").string(), {}, "clash.txt"},
      {(folder / "missing.txt").string(), {}, "missing.txt"},
  };
  // Each case either yields a synthesis with the listed codes or fails with a message naming the
  // file.
  for (const auto& c : cases) {
    // The options are the encoding, the flip-flop kind and a false flag; only the encoding varies
    // across cases.
    const Result<Synthesis> made =
        synthesisOf(workspace, AutomatonId::Mealy, {c.encoding, FlipFlop::JK, false});
    if (c.errorPart.empty()) {
      // The text after << is built only when the assertion fails, so made.error() is read only for
      // a failed result.
      ASSERT_TRUE(made.ok()) << c.encoding << ": " << made.error().message;
      EXPECT_EQ(made->table.encoding.codes, c.codes) << c.encoding;
      EXPECT_EQ(made->table.options.flipFlop, FlipFlop::JK);
    } else {
      ASSERT_FALSE(made.ok()) << c.encoding;
      // A refusal must carry the common load-encoding prefix and also the file's name, whether the
      // file clashes or is missing.
      EXPECT_NE(made.error().message.find("Не удалось загрузить кодирование"), std::string::npos);
      EXPECT_NE(made.error().message.find(c.errorPart), std::string::npos) << made.error().message;
    }
  }
}

// With undefined transitions as don't cares no output is checked after a
// Mealy automaton's undefined step; without, every output is.
TEST(SynthesisSetup, SuiteCasesLeaveUncheckedWhatTheCircuitMayChoose) {
  const Workspace workspace = threeStates();
  // Each case is {line, input, expected}; '-' in an expected word marks an undefined output.
  TestSuite suite{{{1, "1211", "1-1-"}, {2, "2", "2"}}};
  // Strict mode turns each '-' into 0 and keeps the rest as written: "1-1-" gives 1, 0, 1, 0.
  const auto strict = suiteTestbenchCases(workspace, AutomatonId::Mealy, suite, false);
  ASSERT_TRUE(strict.ok());
  EXPECT_EQ((*strict)[0].input, (std::vector<int>{1, 2, 1, 1}));
  EXPECT_EQ((*strict)[0].expected, (std::vector<int>{1, 0, 1, 0}));
  // With undefined transitions as don't cares, the undefined step at symbol 2 makes every later
  // output 0, so the same case gives 1, 0, 0, 0.
  const auto loose = suiteTestbenchCases(workspace, AutomatonId::Mealy, suite, true);
  ASSERT_TRUE(loose.ok());
  EXPECT_EQ((*loose)[0].expected, (std::vector<int>{1, 0, 0, 0}));
  // Case 2 meets no undefined step and keeps its expected output 2.
  EXPECT_EQ((*loose)[1].expected, (std::vector<int>{2}));

  // Input symbol 3 is out of range for an automaton with two inputs.
  suite.cases.push_back({3, "13", "11"});
  const auto bad = suiteTestbenchCases(workspace, AutomatonId::Mealy, suite, false);
  ASSERT_FALSE(bad.ok());
  // The error names the suite line of the bad case.
  EXPECT_NE(bad.error().message.find("строка 3"), std::string::npos) << bad.error().message;
}

TEST(SynthesisSetup, RandomCasesAreTheAutomatonsAnswersAndRepeatWithTheSeed) {
  const Workspace workspace = threeStates();
  // Asks for 50 cases drawn with seed 9; the last argument is false here.
  const auto cases = randomTestbenchCases(workspace, AutomatonId::Mealy, 50, 9, false);
  ASSERT_EQ(cases.size(), 50U);
  for (const TestbenchCase& c : cases) {
    ASSERT_GE(c.input.size(), 1U);
    // Every random word has between 1 and MaxRandomLength symbols.
    ASSERT_LE(c.input.size(), static_cast<std::size_t>(MaxRandomLength));
    std::vector<int> expected;
    // The expected outputs must be exactly what the automaton answers to the drawn input.
    for (Number output : answer(workspace.mealy, c.input)) expected.push_back(output);
    EXPECT_EQ(c.expected, expected);
  }
  const auto again = randomTestbenchCases(workspace, AutomatonId::Mealy, 50, 9, false);
  // The same seed must give the same inputs, case by case.
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(cases[i].input, again[i].input);
}

TEST(SynthesisSetup, TestbenchGoesBesideTheDesign) {
  const struct {
    std::filesystem::path design;
    HdlLanguage language;
    std::filesystem::path bench;
  } cases[] = {
      {"dir/fsm.v", HdlLanguage::Verilog, "dir/fsm_tb.v"},
      {"fsm.vhd", HdlLanguage::Vhdl, "fsm_tb.vhd"},
      {"a.b/c", HdlLanguage::Verilog, "a.b/c_tb.v"},
      {"x.vhdl", HdlLanguage::Vhdl, "x_tb.vhd"},
  };
  // The "_tb" suffix goes on the file's stem: a dot in a folder name, as in "a.b/c", is not taken
  // as an extension, and ".vhdl" becomes "_tb.vhd".
  for (const auto& c : cases) EXPECT_EQ(testbenchPathFor(c.design, c.language), c.bench);
}

TEST(SynthesisSetup, WriteHdlWritesBothFilesOrTellsWhichFailed) {
  const Workspace workspace = threeStates();
  const Synthesis synthesis =
      *synthesisOf(workspace, AutomatonId::Mealy, {"gray", FlipFlop::T, false});
  const TestFolder folder;
  HdlExport request;
  request.options = {HdlStyle::Structural, "fsm"};
  request.testbench = TestbenchSource::Random;
  request.words = 5;
  // One call writes both fsm.v and its testbench fsm_tb.v beside it.
  ASSERT_TRUE(writeHdl(workspace, AutomatonId::Mealy, synthesis, request, folder / "fsm.v").ok());
  EXPECT_EQ(readBytes(folder / "fsm.v"), verilogDesign(synthesis, request.options));
  EXPECT_EQ(
      readBytes(folder / "fsm_tb.v"),
      verilogTestbench(synthesis, randomTestbenchCases(workspace, AutomatonId::Mealy, 5, 1, false),
                       request.options));

  const Result<void> failed =
      writeHdl(workspace, AutomatonId::Mealy, synthesis, request, folder / "no" / "fsm.v");
  ASSERT_FALSE(failed.ok());
  EXPECT_NE(failed.error().message.find("Не удалось сохранить файл"), std::string::npos);
  EXPECT_NE(failed.error().message.find("fsm.v"), std::string::npos);

  // A suite that cannot be read stops everything before a file is written.
  request.testbench = TestbenchSource::Suite;
  // The suite file does not exist, so reading it must fail.
  request.suite = folder / "missing.txt";
  EXPECT_FALSE(
      writeHdl(workspace, AutomatonId::Mealy, synthesis, request, folder / "other.v").ok());
  // No design file is left, so the suite is read before anything is written.
  EXPECT_FALSE(std::filesystem::exists(folder / "other.v"));
}

}  // namespace
}  // namespace kviral
