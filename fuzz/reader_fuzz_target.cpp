#include "fuzz/reader_fuzz_target.h"

#include <string_view>
#include <variant>

#include "files/automaton_file.h"
#include "files/file_error.h"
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

std::string checkReader(std::string_view text) {
  const Result<AnyAutomaton> loaded = loadAutomatonText(text, Workspace::atStart());
  if (!loaded) {
    // A text in memory has no read errors: only a token that is no number.
    const Error& error = loaded.error();
    if (error.message != InvalidNumericInputText || error.detail != InvalidNumericInputText) {
      return "unexpected error " + error.message + " / " + error.detail;
    }
    return {};
  }

  const std::string broken =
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

}  // namespace

std::string checkReaderInput(const std::uint8_t* data, std::size_t size) {
  if (size > MaxFuzzInputSize) size = MaxFuzzInputSize;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string broken = checkTextToNumber(text);
  if (broken.empty()) broken = checkReader(text);
  return broken;
}

}  // namespace kviral
