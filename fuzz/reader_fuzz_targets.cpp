#include "fuzz/reader_fuzz_targets.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <variant>
#include <vector>

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/file_error.h"
#include "files/jflap.h"
#include "files/kiss2.h"
#include "files/test_suite.h"
#include "graphs/graph_drawing.h"
#include "model/text_to_number.h"

namespace kviral {
namespace {

std::string checkTextToNumber(std::string_view text) {
  const std::optional<std::int32_t> number = textToNumber(text);
  if (!number) return {};
  // Every number reads back from its decimal form.
  if (textToNumber(std::to_string(*number)) != number) {
    return "textToNumber does not read back " + std::to_string(*number);
  }
  return {};
}

// Every value of a loaded automaton lies within its counts.
std::string checkWithinCounts(const MealyAutomaton& automaton) {
  if (!automaton.counts().isValid()) return "Mealy counts out of range";
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const MealyCell cell = automaton.cell(state, input);
      if (cell.next > automaton.stateCount() || cell.output > automaton.outputCount()) {
        return "Mealy cell above the counts";
      }
    }
  }
  return {};
}

std::string checkWithinCounts(const MooreAutomaton& automaton) {
  if (!automaton.counts().isValid()) return "Moore counts out of range";
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    if (automaton.mark(state) > automaton.outputCount()) return "Moore mark too big";
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      if (automaton.next(state, input) > automaton.stateCount()) return "Moore next state too big";
    }
  }
  return {};
}

std::string fileTextOf(const AnyAutomaton& automaton) {
  return std::visit([](const auto& loaded) { return fileText(loaded); }, automaton);
}

// ---- *.mla / *.mra ----

std::string checkAutomatonFile(std::string_view text) {
  const Result<AnyAutomaton> loaded = loadAutomatonText(text, Workspace::atStart());
  if (!loaded) {
    // A text in memory has no read errors: only a token that is no number.
    const Error& error = loaded.error();
    if (error.message != InvalidNumericInputText || error.detail != InvalidNumericInputText) {
      return "unexpected error " + error.message + " / " + error.detail;
    }
    return {};
  }

  std::string broken =
      std::visit([](const auto& automaton) { return checkWithinCounts(automaton); }, *loaded);
  if (!broken.empty()) return broken;

  // What was loaded saves and loads again unchanged. The counts it holds
  // fit, so nothing of the workspace it is loaded from may show: an empty
  // one must do.
  const std::string saved = fileTextOf(*loaded);
  const Result<AnyAutomaton> again = loadAutomatonText(saved, Workspace{});
  if (!again) return "saved text does not load: " + again.error().message;
  if (again->index() != loaded->index()) return "saved text loads as the other kind";
  if (!(*again == *loaded) || fileTextOf(*again) != saved) return "saved text loads differently";
  return {};
}

std::string checkMla(std::string_view text) {
  std::string broken = checkTextToNumber(text);
  if (broken.empty()) broken = checkAutomatonFile(text);
  return broken;
}

// A reader's error is a sentence of its own: the message is its detail.
std::string checkError(const Error& error) {
  if (error.message.empty() || error.detail != error.message) {
    return "unexpected error " + error.message + " / " + error.detail;
  }
  return {};
}

// ---- KISS2 ----

// The number a decimal or binary text stands for; none for anything else.
std::optional<int> numberIn(std::string_view text, int base) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number, base);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// What kiss2Text wrote of an automaton reads back as its cells: state "sK"
// is K, an output vector is its binary value plus 1 and an undefined next
// state is the stay it is written as. Only the states on a line, and s1
// (the reset state, number 1 again), are named; the input symbols are as
// many as the written width gives, those beyond the automaton's undefined.
std::string checkAsWritten(const MealyAutomaton& written, const Kiss2Machine& read) {
  const MealyAutomaton& back = read.automaton;
  if (std::string broken = checkWithinCounts(back); !broken.empty()) return broken;
  if (back.inputCount() != kiss2InputCount(kiss2BitsFor(written.inputCount()))) {
    return "KISS2 reads back " + std::to_string(back.inputCount()) + " inputs of " +
           std::to_string(written.inputCount());
  }
  std::vector<bool> named(static_cast<std::size_t>(written.stateCount()) + 1);
  std::vector<bool> emitted(static_cast<std::size_t>(written.outputCount()) + 1);
  named[1] = true;
  for (int state = 1; state <= written.stateCount(); ++state) {
    for (int input = 1; input <= written.inputCount(); ++input) {
      const MealyCell cell = written.cell(state, input);
      if (cell.next == 0 && cell.output == 0) continue;
      named[state] = named[cell.next] = emitted[cell.output] = true;
    }
  }
  if (back.stateCount() != static_cast<int>(std::count(named.begin() + 1, named.end(), true))) {
    return "KISS2 reads back another number of states";
  }
  if (back.outputCount() !=
      std::max(1, static_cast<int>(std::count(emitted.begin() + 1, emitted.end(), true)))) {
    return "KISS2 reads back another number of outputs";
  }
  if (read.stateNames.front() != "s1") return "KISS2 reads back another reset state";

  std::vector<int> stateOf(static_cast<std::size_t>(back.stateCount()) + 1);
  for (int state = 1; state <= back.stateCount(); ++state) {
    const std::string_view name = read.stateNames[state - 1];
    const std::optional<int> number =
        name.starts_with('s') ? numberIn(name.substr(1), 10) : std::nullopt;
    if (!number || *number < 1 || *number > written.stateCount() || !named[*number]) {
      return "KISS2 reads back a state not written: " + std::string(name);
    }
    stateOf[state] = *number;
  }
  std::vector<int> outputOf(static_cast<std::size_t>(back.outputCount()) + 1);
  for (std::size_t output = 1; output <= read.outputVectors.size(); ++output) {
    const std::string& vector = read.outputVectors[output - 1];
    const std::optional<int> value = numberIn(vector, 2);
    if (static_cast<int>(vector.size()) != kiss2BitsFor(written.outputCount()) || !value ||
        *value >= written.outputCount()) {
      return "KISS2 reads back an output not written: " + vector;
    }
    outputOf[output] = *value + 1;
  }

  for (int state = 1; state <= back.stateCount(); ++state) {
    const int original = stateOf[state];
    for (int input = 1; input <= back.inputCount(); ++input) {
      MealyCell expected = written.cell(original, input);  // undefined beyond the inputs
      if (expected.next == 0 && expected.output != 0) expected.next = static_cast<Number>(original);
      const MealyCell cell = back.cell(state, input);
      if (stateOf[cell.next] != expected.next || outputOf[cell.output] != expected.output) {
        return "KISS2 reads back another cell for state " + std::to_string(original) + ", input " +
               std::to_string(input);
      }
    }
  }
  return {};
}

std::string checkKiss2(std::string_view text) {
  const Result<Kiss2Machine> read = readKiss2(text);
  if (!read) return checkError(read.error());
  const MealyAutomaton& automaton = read->automaton;
  if (std::string broken = checkWithinCounts(automaton); !broken.empty()) return broken;
  if (static_cast<int>(read->stateNames.size()) != automaton.stateCount() ||
      automaton.outputCount() != std::max(1, static_cast<int>(read->outputVectors.size()))) {
    return "KISS2 names and vectors do not match the counts";
  }
  // One input symbol a pattern: 2^bits of them (1 at 0 bits), at most the limit.
  const int inputs = automaton.inputCount();
  if (inputs != 1 && inputs != kiss2InputCount(kiss2BitsFor(inputs))) {
    return "KISS2 input count " + std::to_string(inputs) + " is no pattern count";
  }
  const Result<Kiss2Machine> again = readKiss2(kiss2Text(automaton));
  if (!again) return "written KISS2 does not read: " + again.error().message;
  return checkAsWritten(automaton, *again);
}

// ---- JSON ----

std::string jsonOf(const AnyAutomaton& automaton) {
  return std::visit([](const auto& loaded) { return automatonJson(loaded); }, automaton);
}

// What is read is written and read again unchanged, to the same text.
std::string checkJson(std::string_view text) {
  const Result<AnyAutomaton> read = readAutomatonJson(text);
  if (!read) return checkError(read.error());
  std::string broken =
      std::visit([](const auto& automaton) { return checkWithinCounts(automaton); }, *read);
  if (!broken.empty()) return broken;
  const std::string written = jsonOf(*read);
  const Result<AnyAutomaton> again = readAutomatonJson(written);
  if (!again) return "written JSON does not read: " + again.error().message;
  if (!(*again == *read) || jsonOf(*again) != written) return "written JSON reads differently";
  return {};
}

// ---- JFLAP ----

// What is read is written with its names and read again as the same
// automaton with the same names: the written transitions number the symbols
// as the file did.
std::string checkJflap(std::string_view text) {
  const Result<JflapMachine> read = readJflap(text);
  if (!read) return checkError(read.error());
  std::string broken = std::visit(
      [](const auto& automaton) { return checkWithinCounts(automaton); }, read->automaton);
  if (!broken.empty()) return broken;
  const std::string written =
      std::visit([&read](const auto& automaton) { return jflapText(automaton, read->extras); },
                 read->automaton);
  const Result<JflapMachine> again = readJflap(written);
  if (!again) return "written JFLAP does not read: " + again.error().message;
  if (!(again->automaton == read->automaton)) return "written JFLAP reads another automaton";
  if (again->extras.inputs != read->extras.inputs ||
      again->extras.outputs != read->extras.outputs ||
      again->extras.stateNames != read->extras.stateNames)
    return "written JFLAP reads other names";
  return {};
}

// ---- dot's layout ----

// The graph of the corpus's layouts (tests/graphs/graph_examples.h):
// three states, parallel edges and loops.
GraphModel layoutModel() {
  MealyAutomaton automaton;
  automaton.resize({3, 3, 2});
  const int cells[3][3][2] = {
      {{2, 1}, {2, 2}, {2, 1}}, {{2, 2}, {3, 0}, {0, 1}}, {{1, 1}, {0, 0}, {1, 0}}};
  for (int state = 1; state <= 3; ++state) {
    for (int input = 1; input <= 3; ++input)
      automaton.setCell(state, input, cells[state - 1][input - 1][0],
                        cells[state - 1][input - 1][1]);
  }
  return graphModel(automaton, LabelStyle::Ends);
}

// A layout read has a place for every state and a spline for every edge.
std::string checkLayout(std::string_view text) {
  static const GraphModel model = layoutModel();
  const Result<GraphDrawing> read = readLayout(text, model);
  if (!read) return read.error().message.empty() ? "an error without a message" : "";
  if (read->states.size() != model.states.size() || read->edges.size() != model.edges.size())
    return "a layout without every state and edge";
  for (const DrawnEdge& edge : read->edges) {
    if (edge.path.size() < 4 || (edge.path.size() - 1) % 3 != 0) return "an edge that is no spline";
  }
  return {};
}

// ---- test suites ----

// 12 inputs and outputs on one state: input x gives x, input 2 nothing;
// symbols of two digits, so that a width can be wrong.
MealyAutomaton suiteAutomaton() {
  MealyAutomaton automaton;
  automaton.resize({1, 12, 12});
  for (int input = 1; input <= 12; ++input) automaton.setCell(1, input, 1, input == 2 ? 0 : input);
  return automaton;
}

// A suite read writes and reads back to the same words; run, it either
// names the line of a case or gives each case an output word as long as its
// input, with a first difference only where the words differ.
std::string checkSuite(std::string_view text) {
  const Result<TestSuite> read = readTestSuite(text);
  if (!read) return read.error().message.starts_with("строка ") ? "" : "an error without a line";
  const Result<TestSuite> again = readTestSuite(testSuiteText(*read));
  if (!again || again->cases.size() != read->cases.size())
    return "a written suite reads back otherwise";
  for (std::size_t index = 0; index < read->cases.size(); ++index) {
    const TestCase& one = read->cases[index];
    const TestCase& other = again->cases[index];
    if (one.input != other.input || one.expected != other.expected || one.line < 1 ||
        (index > 0 && one.line <= read->cases[index - 1].line)) {
      return "a case reads back otherwise or out of order";
    }
  }
  static const MealyAutomaton automaton = suiteAutomaton();
  const Result<SuiteRun> run = runTestSuite(automaton, *read);
  if (!run) {
    for (const TestCase& testCase : read->cases) {
      if (run.error().message.starts_with("строка " + std::to_string(testCase.line) + ": "))
        return {};
    }
    return "a wrong word without its case's line";
  }
  if (run->cases.size() != read->cases.size()) return "a case not run";
  for (const CaseRun& caseRun : run->cases) {
    if (caseRun.actual.size() != caseRun.input.size()) return "an output word of another length";
    if (caseRun.passed() != (caseRun.actual == caseRun.expected)) return "a wrong first difference";
  }
  return {};
}

}  // namespace

const std::array<ReaderFuzzTarget, 6> ReaderFuzzTargets{{
    {"mla", checkMla},
    {"kiss2", checkKiss2},
    {"json", checkJson},
    {"jflap", checkJflap},
    {"layout", checkLayout},
    {"suite", checkSuite},
}};

const ReaderFuzzTarget& readerFuzzTarget(std::string_view name) {
  const auto* const found =
      std::find_if(ReaderFuzzTargets.begin(), ReaderFuzzTargets.end(),
                   [&](const ReaderFuzzTarget& target) { return target.name == name; });
  if (found == ReaderFuzzTargets.end()) {
    std::fprintf(stderr, "no fuzz target %.*s\n", static_cast<int>(name.size()), name.data());
    std::abort();
  }
  return *found;
}

std::string checkFuzzInput(const ReaderFuzzTarget& target, const std::uint8_t* data,
                           std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data),
                              std::min(size, MaxFuzzInputSize));
  return target.check(text);
}

}  // namespace kviral
