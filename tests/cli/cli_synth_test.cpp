// kviral-cli synth and hdl: the steps of a synthesis as tables and JSON, the
// files hdl writes and the mistakes both refuse. Where Icarus Verilog and
// GHDL are installed, the testbench of a suite runs too.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "cli/cli.h"
#include "tests/cli/tool_run.h"
#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

using test::readBytes;
using test::runTool;
using test::testData;
using test::TestFolder;
using test::ToolRun;
using test::writeBytes;

const std::string MealyExample = testData("files/mealy_example.mla").string();
const std::string MooreExample = testData("files/moore_example.mra").string();

TEST(CliSynth, JsonHasAnEquationPerFlipFlopInputAndOutputBit) {
  const struct {
    const char* encoding;
    const char* flipFlop;
    int inputsPerBit;
  } cases[] = {{"binary", "d", 1}, {"gray", "t", 1}, {"onehot", "jk", 2}, {"johnson", "sr", 2}};
  for (const auto& c : cases) {
    for (const std::string& file : {MealyExample, MooreExample}) {
      const ToolRun run = runTool(
          {"synth", file, "--encoding", c.encoding, "--flip-flop", c.flipFlop, "--format", "json"});
      ASSERT_EQ(run.code, ExitCode::Success) << run.err;
      const auto json = nlohmann::json::parse(run.out);
      EXPECT_EQ(json["encoding"], c.encoding);
      EXPECT_EQ(json["flip_flop"], c.flipFlop);
      const int width = json["state_width"];
      const int outputWidth = json["output_width"];
      EXPECT_EQ(json["equations"].size(),
                static_cast<std::size_t>(width * c.inputsPerBit + outputWidth));
      for (const auto& code : json["codes"])
        EXPECT_EQ(code.get<std::string>().size(), static_cast<std::size_t>(width));
      int literals = 0;
      for (const auto& equation : json["equations"]) {
        literals += equation["literals"].get<int>();
        EXPECT_TRUE(equation["exact"].get<bool>());
      }
      EXPECT_EQ(json["literals"], literals);
      // A row per cell, each with every flip-flop input of every bit.
      ASSERT_FALSE(json["rows"].empty());
      for (const auto& row : json["rows"])
        EXPECT_EQ(row["excitation"].size(), static_cast<std::size_t>(width * c.inputsPerBit));
    }
  }
}

TEST(CliSynth, TextShowsTheThreeTablesInEachForm) {
  for (const char* format : {"text", "md", "latex", "html"}) {
    const ToolRun run = runTool({"synth", MealyExample, "--format", format});
    ASSERT_EQ(run.code, ExitCode::Success) << run.err;
    for (const char* part :
         {"Кодирование состояний", "Таблица возбуждения", "Уравнения", "D0", "y0"})
      EXPECT_NE(run.out.find(part), std::string::npos) << format << " " << part;
    // The maps come in the forms of a page, not on the terminal.
    EXPECT_EQ(run.out.find("Карта Карно D0") != std::string::npos, std::string(format) != "text")
        << format;
  }
}

TEST(CliSynth, CustomEncodingComesFromAFileAndIsChecked) {
  TestFolder folder;
  writeBytes(folder / "good.txt", "# state 1, then 2\n10\n01\n");
  writeBytes(folder / "clash.txt", "11\n11\n");
  writeBytes(folder / "ragged.txt", "1\n01\n");
  const ToolRun good = runTool(
      {"synth", MealyExample, "--encoding", (folder / "good.txt").string(), "--format", "json"});
  ASSERT_EQ(good.code, ExitCode::Success) << good.err;
  EXPECT_EQ(nlohmann::json::parse(good.out)["codes"], nlohmann::json::array({"10", "01"}));
  const ToolRun clash =
      runTool({"synth", MealyExample, "--encoding", (folder / "clash.txt").string()});
  EXPECT_EQ(clash.code, ExitCode::InputOutput);
  EXPECT_NE(clash.err.find("один код 11"), std::string::npos) << clash.err;
  const ToolRun ragged =
      runTool({"synth", MealyExample, "--encoding", (folder / "ragged.txt").string()});
  EXPECT_EQ(ragged.code, ExitCode::InputOutput);
  EXPECT_NE(ragged.err.find("строка 2"), std::string::npos) << ragged.err;
}

TEST(CliSynth, RefusesWhatItCannotDo) {
  const std::vector<std::vector<std::string>> usage = {
      {"synth"},
      {"synth", MealyExample, "--flip-flop", "jj"},
      {"synth", MealyExample, "--format", "csv"},
      {"synth", MealyExample, "mealy", "extra"},
      {"hdl", MealyExample, "out.txt"},
      {"hdl", MealyExample, "out.v", "--style", "gates"},
      {"hdl", MealyExample, "out.v", "--module", "9lives"},
      {"hdl", MealyExample, "out.v", "--module", "entity"},
      {"hdl", MealyExample, "out.v", "--testbench", "tb.vhd", "--random", "3"},
      {"hdl", MealyExample, "out.v", "--testbench", "tb.v"},
      {"hdl", MealyExample, "out.v", "--testbench", "tb.v", "--random", "3", "--suite", "s.txt"},
      {"hdl", MealyExample, "out.v", "--random", "3"},
      {"hdl", MealyExample, "out.v", "--testbench", "tb.v", "--random", "0"},
  };
  for (const auto& args : usage) {
    const ToolRun run = runTool(args);
    EXPECT_EQ(run.code, ExitCode::Usage) << args.back();
    EXPECT_NE(run.err.find("Использование"), std::string::npos);
  }
}

TEST(CliHdl, WritesTheDesignAndTestbenchNamedAsAsked) {
  TestFolder folder;
  for (const char* style : {"behavioral", "structural"}) {
    const ToolRun run =
        runTool({"hdl", MooreExample, (folder / "fsm.vhd").string(), "--style", style, "--module",
                 "traffic", "--testbench", (folder / "tb.vhd").string(), "--random", "5"});
    ASSERT_EQ(run.code, ExitCode::Success) << run.err;
    const std::string design = readBytes(folder / "fsm.vhd");
    EXPECT_NE(design.find("entity traffic is"), std::string::npos);
    EXPECT_NE(design.find(std::string("architecture ") + style), std::string::npos);
    const std::string bench = readBytes(folder / "tb.vhd");
    EXPECT_NE(bench.find("entity work.traffic"), std::string::npos);
    // A reset before each of the five words.
    std::size_t starts = 0;
    for (std::size_t at = bench.find("    start;"); at != std::string::npos;
         at = bench.find("    start;", at + 1))
      ++starts;
    EXPECT_EQ(starts, 5u);
  }
}

TEST(CliHdl, AWordTheAutomatonCannotReadIsABadWord) {
  TestFolder folder;
  const ToolRun run =
      runTool({"hdl", MealyExample, (folder / "d.v").string(), "--testbench",
               (folder / "tb.v").string(), "--suite", testData("cli/suite_bad_word.txt").string()});
  EXPECT_EQ(run.code, ExitCode::BadWord) << run.err;
}

// The suite's own verdicts come out of the simulators: suite_pass passes
// whole, suite_fail fails two of its three cases.
TEST(CliHdl, SuiteTestbenchesGiveTheSuitesVerdictsInBothSimulators) {
  for (const char* tool : {"iverilog", "vvp", "ghdl"}) {
    if (!test::onPath(tool)) GTEST_SKIP() << tool << " is needed";
  }
  const struct {
    const char* suite;
    const char* line;
  } cases[] = {{"cli/suite_pass.txt", "3 passed, 0 failed"},
               {"cli/suite_fail.txt", "1 passed, 2 failed"}};
  for (const auto& c : cases) {
    for (const char* style : {"behavioral", "structural"}) {
      TestFolder folder;
      for (const char* extension : {".v", ".vhd"}) {
        const ToolRun run = runTool(
            {"hdl", MealyExample, (folder / (std::string("dut") + extension)).string(), "--style",
             style, "--testbench", (folder / (std::string("tb") + extension)).string(), "--suite",
             testData(c.suite).string()});
        ASSERT_EQ(run.code, ExitCode::Success) << run.err;
      }
      const auto log = folder / "log.txt";
      const std::string dir = (*folder).string();
      test::run({"sh", "-c", "cd '" + dir + "' && iverilog -g2005 -o sim tb.v dut.v && vvp -n sim"},
                log);
      EXPECT_NE(readBytes(log).find(c.line), std::string::npos) << readBytes(log);
      test::run({"sh", "-c",
                 "cd '" + dir +
                     "' && ghdl -a --std=08 dut.vhd tb.vhd && ghdl -e --std=08 tb && ghdl -r "
                     "--std=08 tb"},
                log);
      EXPECT_NE(readBytes(log).find(c.line), std::string::npos) << readBytes(log);
    }
  }
}

// With --dont-care the circuit may go anywhere after an undefined
// transition; the testbench checks only what comes before, and passes.
TEST(CliHdl, DontCareDesignsPassTheirRandomTestbenches) {
  for (const char* tool : {"iverilog", "vvp", "ghdl"}) {
    if (!test::onPath(tool)) GTEST_SKIP() << tool << " is needed";
  }
  for (const std::string& file : {MealyExample, MooreExample}) {
    for (const char* style : {"behavioral", "structural"}) {
      for (const char* flipFlop : {"d", "jk"}) {
        TestFolder folder;
        for (const char* extension : {".v", ".vhd"}) {
          const ToolRun run =
              runTool({"hdl", file, (folder / (std::string("dut") + extension)).string(), "--style",
                       style, "--flip-flop", flipFlop, "--dont-care", "--testbench",
                       (folder / (std::string("tb") + extension)).string(), "--random", "40",
                       "--seed", "7"});
          ASSERT_EQ(run.code, ExitCode::Success) << run.err;
        }
        const auto log = folder / "log.txt";
        const std::string dir = (*folder).string();
        test::run(
            {"sh", "-c", "cd '" + dir + "' && iverilog -g2005 -o sim tb.v dut.v && vvp -n sim"},
            log);
        EXPECT_NE(readBytes(log).find("40 passed, 0 failed"), std::string::npos)
            << file << style << readBytes(log);
        test::run({"sh", "-c",
                   "cd '" + dir +
                       "' && ghdl -a --std=08 dut.vhd tb.vhd && ghdl -e --std=08 tb && ghdl -r "
                       "--std=08 tb"},
                  log);
        EXPECT_NE(readBytes(log).find("40 passed, 0 failed"), std::string::npos)
            << file << style << readBytes(log);
      }
    }
  }
}

}  // namespace
}  // namespace kviral
