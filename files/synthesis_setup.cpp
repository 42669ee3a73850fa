/*
 * Prepares synthesis and HDL export for one automaton of the workspace. synthesisOf picks a
 * built-in state encoding by name, or else loads one from a file, and synthesizes the excitation
 * table. The testbench helpers build input and expected-output cases, either from random words or
 * from a loaded test suite. writeHdl writes the design file first. Unless no testbench is asked
 * for, it then writes the testbench beside it, named after the design's stem plus _tb and the
 * language's extension.
 */
#include "files/synthesis_setup.h"

#include <type_traits>

#include "files/encoding_file.h"
#include "files/file_error.h"
#include "files/text_file.h"
#include "model/dice.h"
#include "model/word.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// The outputs a testbench checks: those the automaton defines, and with
// don't-care next states none after a step the automaton leaves undefined,
// since the circuit may go anywhere there (for Moore not that step's either,
// its output comes from the state reached).
template <typename Automaton>
TestbenchCase caseOf(const Automaton& automaton, std::vector<int> input, std::vector<int> expected,
                     bool dontCare) {
  // Walks from state 1, and at the first step with no next state sets the expected outputs from
  // there on to 0. E.g. for Mealy, with four inputs and step 2 (i = 1) undefined, outputs 3 and 4
  // (j = 2, 3) are cleared; for Moore, clearing starts at index i.
  if (dontCare) {
    int state = 1;
    for (std::size_t i = 0; i < input.size(); ++i) {
      const int next = automaton.next(state, input[i]);
      if (next == 0) {
        const std::size_t from = std::is_same_v<Automaton, MooreAutomaton> ? i : i + 1;
        for (std::size_t j = from; j < expected.size(); ++j) expected[j] = 0;
        break;
      }
      state = next;
    }
  }
  return {std::move(input), std::move(expected)};
}

}  // namespace

Result<Synthesis> synthesisOf(const Workspace& workspace, AutomatonId id,
                              const SynthChoice& choice) {
  // The state count sizes the encoding, whether built-in or loaded.
  const int states =
      workspace.visit(id, [](const auto& automaton) { return automaton.stateCount(); });
  std::optional<StateEncoding> encoding;
  // A name that is not a built-in kind is read as the path of an encoding file.
  if (const std::optional<EncodingKind> kind = encodingKindNamed(choice.encoding)) {
    encoding = builtInEncoding(*kind, states);
    // A built-in kind that needs more than MaxCodeWidth bits for this many states gives no
    // encoding.
    if (!encoding) {
      return Error{tr("кодированию %1 для %2 состояний нужно больше %3 бит",
                      {choice.encoding, std::to_string(states), std::to_string(MaxCodeWidth)}),
                   {}};
    }
  } else {
    Result<StateEncoding> loaded = loadEncoding(choice.encoding, states);
    if (!loaded) return loaded.error();
    encoding = std::move(loaded).value();
  }
  const SynthesisOptions options{choice.flipFlop, choice.dontCare};
  // The encoding and the flip-flop and don't-care choices build the excitation table that
  // synthesize works on.
  return workspace.visit(id, [&](const auto& automaton) {
    return synthesize(excitationTable(automaton, *encoding, options));
  });
}

std::vector<TestbenchCase> randomTestbenchCases(const Workspace& workspace, AutomatonId id,
                                                int count, std::uint64_t seed, bool dontCare) {
  return workspace.visit(id, [&](const auto& automaton) {
    Dice dice(seed);
    std::vector<TestbenchCase> cases;
    for (int i = 0; i < count; ++i) {
      // A random length and random input symbols, with the automaton's own answer as the expected
      // word.
      std::vector<int> input(static_cast<std::size_t>(dice.between(1, MaxRandomLength)));
      for (int& symbol : input) symbol = dice.between(1, automaton.inputCount());
      std::vector<int> expected;
      for (Number output : answer(automaton, input)) expected.push_back(output);
      cases.push_back(caseOf(automaton, std::move(input), std::move(expected), dontCare));
    }
    return cases;
  });
}

Result<std::vector<TestbenchCase>> suiteTestbenchCases(const Workspace& workspace, AutomatonId id,
                                                       const TestSuite& suite, bool dontCare) {
  return workspace.visit(id, [&](const auto& automaton) -> Result<std::vector<TestbenchCase>> {
    std::vector<TestbenchCase> cases;
    for (const TestCase& testCase : suite.cases) {
      const WordReading input =
          readWord(testCase.input, automaton.inputCount(), WordNotation::Plain);
      const WordReading expected =
          readWord(testCase.expected, automaton.outputCount(), WordNotation::Plain, true);
      // One word that does not fit the automaton fails the whole suite, naming that test case's
      // line.
      if (!input.ok() || !expected.ok())
        return Error{tr("строка %1: слово не подходит автомату", {std::to_string(testCase.line)}),
                     {}};
      cases.push_back(caseOf(automaton, input.symbols, expected.symbols, dontCare));
    }
    return cases;
  });
}

std::filesystem::path testbenchPathFor(const std::filesystem::path& design, HdlLanguage language) {
  std::filesystem::path path = design;
  // E.g. design out/door.v with a language whose extension is ".v" gives out/door_tb.v.
  path.replace_filename(design.stem().string() + "_tb" + std::string(hdlExtension(language)));
  return path;
}

Result<void> writeHdl(const Workspace& workspace, AutomatonId id, const Synthesis& synthesis,
                      const HdlExport& request, const std::filesystem::path& design) {
  std::vector<TestbenchCase> cases;
  // The cases are built before any file is written, so a bad suite leaves both files as they were.
  // They use the same don't-care choice as the synthesis.
  if (request.testbench == TestbenchSource::Random) {
    cases = randomTestbenchCases(workspace, id, request.words, request.seed,
                                 synthesis.table.options.dontCare);
  } else if (request.testbench == TestbenchSource::Suite) {
    const Result<TestSuite> suite = loadTestSuite(request.suite);
    if (!suite) return suite.error();
    Result<std::vector<TestbenchCase>> read =
        suiteTestbenchCases(workspace, id, *suite, synthesis.table.options.dontCare);
    // Errors in the suite's words are wrapped as a load failure of the suite's path; errors from
    // loadTestSuite are returned as they come.
    if (!read) return fileError(LoadFailedText, request.suite, read.error());
    cases = std::move(read).value();
  }
  // The design is written first; if the testbench write then fails, the new design stays on disk.
  if (Result<void> written =
          writeTextFileAtomically(design, hdlDesign(synthesis, request.language, request.options));
      !written)
    return fileError(SaveFailedText, design, written.error());
  if (request.testbench == TestbenchSource::None) return {};
  const std::filesystem::path bench = testbenchPathFor(design, request.language);
  if (Result<void> written = writeTextFileAtomically(
          bench, hdlTestbench(synthesis, cases, request.language, request.options));
      !written)
    return fileError(SaveFailedText, bench, written.error());
  return {};
}

}  // namespace kviral
