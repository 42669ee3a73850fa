#include "model/word.h"

#include <algorithm>

#include "model/text_to_number.h"

namespace kviral {

namespace {

// Zero-padded to width; an undefined output shows the mark once per place.
void appendOutputSymbol(std::string& text, Number output, int width) {
  if (output == 0) {
    for (int i = 0; i < width; ++i) text += UndefinedMark;
    return;
  }
  char digits[3];
  int count = 0;
  for (int rest = output; rest > 0; rest /= 10)
    digits[count++] = static_cast<char>('0' + rest % 10);
  for (int i = count; i < width; ++i) text += '0';
  while (count > 0) text += digits[--count];
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// A symbol of the Plain notation: decimal digits only.
std::optional<int> plainNumber(std::string_view symbol) {
  int value = 0;
  for (const char c : symbol) {
    if (!isDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool isUndefinedMark(std::string_view symbol) {
  return std::all_of(symbol.begin(), symbol.end(),
                     [](char c) { return c == UndefinedMark.front(); });
}

// The one loop of reading a word: steps from state 1; visit(input, from,
// step) sees each step in turn.
template <typename Automaton, typename Visit>
void walk(const Automaton& automaton, std::span<const int> word, Visit visit) {
  int state = 1;
  for (const int input : word) {
    const Step step = stepOf(automaton, state, input);
    visit(input, state, step);
    state = step.state;
  }
}

template <typename Automaton>
std::vector<Number> outputsOf(const Automaton& automaton, std::span<const int> word) {
  std::vector<Number> outputs;
  outputs.reserve(word.size());
  walk(automaton, word, [&](int, int, const Step& step) { outputs.push_back(step.output); });
  return outputs;
}

template <typename Automaton>
std::vector<Number> statesOf(const Automaton& automaton, std::span<const int> word) {
  std::vector<Number> states;
  states.reserve(word.size() + 1);
  states.push_back(1);
  walk(automaton, word,
       [&](int, int, const Step& step) { states.push_back(static_cast<Number>(step.state)); });
  return states;
}

template <typename Automaton>
std::vector<RunStep> stepsOf(const Automaton& automaton, std::span<const int> word) {
  std::vector<RunStep> steps;
  steps.reserve(word.size());
  walk(automaton, word, [&](int input, int from, const Step& step) {
    steps.push_back({input, from, step.state, step.nextDefined, step.output});
  });
  return steps;
}

}  // namespace

int symbolLength(int count) {
  int digits = 1;
  for (int rest = count; rest >= 10; rest /= 10) ++digits;
  return digits;
}

std::vector<Number> answer(const MealyAutomaton& automaton, std::span<const int> word) {
  return outputsOf(automaton, word);
}

std::vector<Number> answer(const MooreAutomaton& automaton, std::span<const int> word) {
  return outputsOf(automaton, word);
}

std::vector<Number> statesPassed(const MealyAutomaton& automaton, std::span<const int> word) {
  return statesOf(automaton, word);
}

std::vector<Number> statesPassed(const MooreAutomaton& automaton, std::span<const int> word) {
  return statesOf(automaton, word);
}

WordRun runOf(const MealyAutomaton& automaton, std::span<const int> word) {
  return {0, stepsOf(automaton, word)};
}

WordRun runOf(const MooreAutomaton& automaton, std::span<const int> word) {
  return {automaton.mark(1), stepsOf(automaton, word)};
}

WordReading readWord(std::string_view word, int count, WordNotation notation,
                     bool undefinedAllowed) {
  WordReading reading;
  reading.width = symbolLength(count);
  const auto width = static_cast<std::size_t>(reading.width);
  if (word.empty()) {
    reading.fault = WordFault::Empty;
    return reading;
  }
  if (word.size() % width != 0) {
    reading.fault = WordFault::Length;
    return reading;
  }
  reading.symbols.reserve(word.size() / width);
  for (std::size_t pos = 0; pos < word.size(); pos += width) {
    const std::string_view symbol = word.substr(pos, width);
    const auto fail = [&](WordFault fault) {
      reading.fault = fault;
      reading.faultySymbol = pos / width + 1;
      reading.symbols.clear();
      return reading;
    };
    if (notation == WordNotation::Plain && undefinedAllowed && isUndefinedMark(symbol)) {
      reading.symbols.push_back(0);
      continue;
    }
    // Symbols are counted in characters; outside ASCII a byte is not one,
    // and no such character could be part of a number anyway.
    if (std::any_of(symbol.begin(), symbol.end(), [](char c) { return (c & 0x80) != 0; })) {
      return fail(WordFault::NotANumber);
    }
    const std::optional<int> value = notation == WordNotation::Plain
                                         ? plainNumber(symbol)
                                         : std::optional<int>(textToNumber(symbol));
    if (!value) return fail(WordFault::NotANumber);
    if (*value < 1 || *value > count) return fail(WordFault::OutOfRange);
    reading.symbols.push_back(*value);
  }
  return reading;
}

std::string outputWord(std::span<const Number> outputs, int width, bool formatted) {
  std::string text;
  text.reserve(outputs.size() * static_cast<std::size_t>(width + (formatted ? 1 : 0)));
  for (const Number output : outputs) {
    if (formatted) text += ' ';
    appendOutputSymbol(text, output, width);
  }
  return text;
}

std::optional<std::size_t> firstDifference(std::span<const Number> actual,
                                           std::span<const int> expected) {
  const std::size_t common = std::min(actual.size(), expected.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (int{actual[i]} != expected[i]) return i + 1;
  }
  if (actual.size() != expected.size()) return common + 1;
  return std::nullopt;
}

WordTranslation translateWord(const MealyAutomaton& automaton, std::string_view word,
                              bool formatted) {
  WordTranslation result;
  const WordReading reading = readWord(word, automaton.inputCount(), WordNotation::Typed);
  result.inputSymbolLength = reading.width;
  result.outputSymbolLength = symbolLength(automaton.outputCount());
  if (!reading.ok()) return result;
  result.output =
      outputWord(answer(automaton, reading.symbols), result.outputSymbolLength, formatted);
  result.valid = true;
  return result;
}

}  // namespace kviral
