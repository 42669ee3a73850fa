// The generated Verilog run by Icarus Verilog and synthesised by Yosys, the
// generated VHDL run by GHDL, each against its own testbench: random
// automata of both kinds, every encoding, both styles and, for the
// structural style, every flip-flop. Skipped where a tool is missing.
#include <gtest/gtest.h>

#include <random>

#include "files/load.h"
#include "model/dice.h"
#include "model/word.h"
#include "report/hdl_verilog.h"
#include "report/hdl_vhdl.h"
#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::onPath;
using test::readBytes;
using test::TestFolder;
using test::writeBytes;

constexpr FlipFlop AllFlipFlops[] = {FlipFlop::D, FlipFlop::T, FlipFlop::JK, FlipFlop::SR};
constexpr EncodingKind AllEncodings[] = {EncodingKind::Binary, EncodingKind::Gray,
                                         EncodingKind::OneHot, EncodingKind::Johnson};

// Runs a shell line in folder; its output, with the exit code appended when
// it failed.
std::string shell(const std::filesystem::path& folder, const std::string& line) {
  const auto log = folder / "log.txt";
  const bool ok = test::run({"sh", "-c", "cd '" + folder.string() + "' && " + line}, log);
  return readBytes(log) + (ok ? "" : "\n(failed)");
}

template <typename Automaton>
std::vector<TestbenchCase> randomCases(const Automaton& automaton, std::uint64_t seed, int count) {
  Dice dice(seed);
  std::vector<TestbenchCase> cases;
  for (int i = 0; i < count; ++i) {
    TestbenchCase testCase;
    testCase.input.resize(static_cast<std::size_t>(dice.between(1, 10)));
    for (int& symbol : testCase.input) symbol = dice.between(1, automaton.inputCount());
    for (Number output : answer(automaton, testCase.input)) testCase.expected.push_back(output);
    cases.push_back(std::move(testCase));
  }
  return cases;
}

struct Design {
  std::string label;
  Synthesis synthesis;
  HdlOptions options;
  std::vector<TestbenchCase> cases;
};

// Every encoding and flip-flop, or for a large automaton (whose designs
// take Yosys seconds each) binary and one-hot with D and JK.
template <typename Automaton>
std::vector<Design> designsOf(const Automaton& automaton, std::uint64_t seed) {
  const bool large = automaton.stateCount() > 20;
  std::vector<Design> designs;
  for (EncodingKind kind : AllEncodings) {
    if (large && kind != EncodingKind::Binary && kind != EncodingKind::OneHot) continue;
    for (FlipFlop flipFlop : AllFlipFlops) {
      if (large && flipFlop != FlipFlop::D && flipFlop != FlipFlop::JK) continue;
      const auto encoding = builtInEncoding(kind, automaton.stateCount());
      auto synthesis = synthesize(excitationTable(automaton, *encoding, {flipFlop, false}));
      EXPECT_TRUE(synthesis.ok());
      const auto cases = randomCases(automaton, seed, 12);
      const std::string label =
          std::string(encodingKindName(kind)) + " " + std::string(flipFlopName(flipFlop));
      designs.push_back(
          {label + " structural", *synthesis, {HdlStyle::Structural, "automaton"}, cases});
      // The behavioral design does not depend on the flip-flop.
      if (flipFlop == FlipFlop::D)
        designs.push_back(
            {label + " behavioral", *synthesis, {HdlStyle::Behavioral, "fsm_b"}, cases});
    }
  }
  return designs;
}

std::string expectedLine(const Design& design) {
  return std::to_string(design.cases.size()) + " passed, 0 failed";
}

// The design with one expected output of its first checked case changed:
// the testbench must count that case as failed.
Design withOneWrongCase(Design design, int outputs) {
  for (TestbenchCase& testCase : design.cases) {
    for (int& expected : testCase.expected) {
      if (expected == 0) continue;
      expected = expected % outputs + 1;
      design.label += " with a wrong case";
      return design;
    }
  }
  return design;
}

std::string wrongLine(const Design& design) {
  return std::to_string(design.cases.size() - 1) + " passed, 1 failed";
}

template <typename Automaton>
std::vector<Design> designsToRun(const Automaton& automaton, std::uint64_t seed) {
  std::vector<Design> designs = designsOf(automaton, seed);
  designs.push_back(withOneWrongCase(designs.front(), automaton.outputCount()));
  designs.push_back(withOneWrongCase(designs[1], automaton.outputCount()));
  return designs;
}

std::string lineFor(const Design& design) {
  return design.label.ends_with("wrong case") ? wrongLine(design) : expectedLine(design);
}

template <typename Automaton>
void checkVerilog(const Automaton& automaton, std::uint64_t seed) {
  for (const Design& design : designsToRun(automaton, seed)) {
    TestFolder folder;
    writeBytes(folder / "dut.v", verilogDesign(design.synthesis, design.options));
    writeBytes(folder / "tb.v", verilogTestbench(design.synthesis, design.cases, design.options));
    const std::string run = shell(*folder, "iverilog -g2005 -o sim tb.v dut.v && vvp -n sim");
    EXPECT_NE(run.find(lineFor(design)), std::string::npos) << design.label << "\n"
                                                            << run << "\n"
                                                            << readBytes(folder / "dut.v");
    const std::string synthesised = shell(
        *folder, "yosys -q -p 'read_verilog dut.v; synth -top " + design.options.module + "'");
    EXPECT_EQ(synthesised.find("(failed)"), std::string::npos) << design.label << "\n"
                                                               << synthesised;
  }
}

template <typename Automaton>
void checkVhdl(const Automaton& automaton, std::uint64_t seed) {
  for (const Design& design : designsToRun(automaton, seed)) {
    TestFolder folder;
    writeBytes(folder / "dut.vhd", vhdlDesign(design.synthesis, design.options));
    writeBytes(folder / "tb.vhd", vhdlTestbench(design.synthesis, design.cases, design.options));
    const std::string run = shell(
        *folder, "ghdl -a --std=08 dut.vhd tb.vhd && ghdl -e --std=08 tb && ghdl -r --std=08 tb");
    EXPECT_NE(run.find(lineFor(design)), std::string::npos) << design.label << "\n"
                                                            << run << "\n"
                                                            << readBytes(folder / "dut.vhd");
  }
}

class HdlTools : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"iverilog", "vvp", "yosys", "ghdl"}) {
      if (!onPath(tool)) GTEST_SKIP() << tool << " (iverilog, yosys, ghdl) is needed";
    }
  }
};

// The worked examples of the tests' data, a KISS2 machine and a 57-state
// protocol among them (one-hot gives it 60 variables: the heuristic's
// equations).
TEST_F(HdlTools, WorkedExamplesInBothLanguages) {
  for (const char* name : {"files/mealy_example.mla", "files/moore_example.mra",
                           "files/sample.kiss2", "files/protocol57.mla"}) {
    const Result<AnyAutomaton> loaded = loadAutomaton(test::testData(name), Workspace::atStart());
    ASSERT_TRUE(loaded.ok()) << name;
    std::visit(
        [&](const auto& automaton) {
          checkVerilog(automaton, 5);
          checkVhdl(automaton, 6);
        },
        *loaded);
  }
}

// Wider buses: 12 states, 9 inputs (4 bits of x), 5 outputs (3 bits of y).
TEST_F(HdlTools, LargerRandomAutomataInBothLanguages) {
  std::mt19937 rng(15);
  const MealyAutomaton mealy = test::randomMealy(rng, 12, 9, 5, 0.3);
  checkVerilog(mealy, 7);
  checkVhdl(mealy, 8);
  const MooreAutomaton moore = test::randomMoore(rng, 12, 9, 5, 0.3);
  checkVerilog(moore, 9);
  checkVhdl(moore, 10);
}

TEST_F(HdlTools, VerilogOfRandomMealy) {
  std::mt19937 rng(11);
  checkVerilog(test::randomMealy(rng, 5, 3, 3, 0.2), 1);
}

TEST_F(HdlTools, VerilogOfRandomMoore) {
  std::mt19937 rng(12);
  checkVerilog(test::randomMoore(rng, 6, 2, 4, 0.2), 2);
}

TEST_F(HdlTools, VhdlOfRandomMealy) {
  std::mt19937 rng(13);
  checkVhdl(test::randomMealy(rng, 5, 4, 2, 0.2), 3);
}

TEST_F(HdlTools, VhdlOfRandomMoore) {
  std::mt19937 rng(14);
  checkVhdl(test::randomMoore(rng, 4, 3, 3, 0.2), 4);
}

}  // namespace
}  // namespace kviral
