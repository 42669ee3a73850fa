// What the command line and the window share in setting up a synthesis:
// the choice of encoding, flip-flop and reading of undefined transitions
// made into a Synthesis of an automaton of the workspace, and the cases of
// a testbench, drawn at random or read from a test suite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "files/test_suite.h"
#include "model/result.h"
#include "model/synthesis.h"
#include "model/workspace.h"
#include "report/hdl.h"

namespace kviral {

struct SynthChoice {
  std::string encoding = "binary";  // a built-in name or a file of codes
  FlipFlop flipFlop = FlipFlop::D;
  bool dontCare = false;
};

// The synthesis of automaton id of workspace; the error says why the
// encoding cannot be had (too wide, a file that fails to load or to fit)
// or the synthesis fails.
Result<Synthesis> synthesisOf(const Workspace& workspace, AutomatonId id,
                              const SynthChoice& choice);

// The longest random word and the most random words: a testbench is
// straight-line code, a line a symbol.
inline constexpr int MaxRandomLength = 20;
inline constexpr int MaxRandomWords = 100'000;

// count words of 1..MaxRandomLength symbols drawn with seed, and what
// automaton id answers to them. With dontCare no output is checked past an
// undefined transition, where the circuit may go anywhere.
std::vector<TestbenchCase> randomTestbenchCases(const Workspace& workspace, AutomatonId id,
                                                int count, std::uint64_t seed, bool dontCare);
// The cases of suite, checked against the automaton's alphabets; the error
// names the line of a word that does not fit.
Result<std::vector<TestbenchCase>> suiteTestbenchCases(const Workspace& workspace, AutomatonId id,
                                                       const TestSuite& suite, bool dontCare);

// What an export of the design asks for: the language and the options, and
// whether a testbench goes beside it, with which cases.
enum class TestbenchSource { None, Suite, Random };
struct HdlExport {
  HdlLanguage language = HdlLanguage::Verilog;
  HdlOptions options;
  TestbenchSource testbench = TestbenchSource::None;
  std::filesystem::path suite;  // for Suite
  int words = 20;               // for Random
  std::uint64_t seed = 1;
};

// The testbench of design goes beside it: "dir/fsm.v" gives "dir/fsm_tb.v".
std::filesystem::path testbenchPathFor(const std::filesystem::path& design, HdlLanguage language);

// Writes the design of synthesis (of automaton id of workspace) to design
// and the testbench asked for beside it, each by the safe save; the error
// names the file it concerns. Nothing is written when the cases cannot be
// had.
Result<void> writeHdl(const Workspace& workspace, AutomatonId id, const Synthesis& synthesis,
                      const HdlExport& request, const std::filesystem::path& design);

}  // namespace kviral
