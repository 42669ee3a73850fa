#include "model/word.h"

#include <algorithm>

#include "model/text_to_number.h"

namespace kviral {

namespace {

// The decimal digits of the count: 1 below 10, 2 below 100, 3 from 100.
int symbolLength(int count) {
  int digits = 1;
  for (int rest = count; rest >= 10; rest /= 10) ++digits;
  return digits;
}

// Zero-padded to length; an undefined output shows the mark once per place.
std::string outputSymbol(Number output, int length) {
  if (output == 0) {
    std::string mark;
    for (int i = 0; i < length; ++i) mark += UndefinedMark;
    return mark;
  }
  std::string text = std::to_string(output);
  if (static_cast<int>(text.size()) < length) text.insert(0, length - text.size(), '0');
  return text;
}

// Steps from state 1; visit(step) sees each step in turn.
template <typename Automaton, typename Visit>
void walk(const Automaton& automaton, std::span<const int> word, Visit visit) {
  int state = 1;
  for (const int input : word) {
    const Step step = stepOf(automaton, state, input);
    visit(step);
    state = step.state;
  }
}

template <typename Automaton>
std::vector<Number> outputsOf(const Automaton& automaton, std::span<const int> word) {
  std::vector<Number> outputs;
  outputs.reserve(word.size());
  walk(automaton, word, [&](const Step& step) { outputs.push_back(step.output); });
  return outputs;
}

template <typename Automaton>
std::vector<Number> statesOf(const Automaton& automaton, std::span<const int> word) {
  std::vector<Number> states;
  states.reserve(word.size() + 1);
  states.push_back(1);
  walk(automaton, word,
       [&](const Step& step) { states.push_back(static_cast<Number>(step.state)); });
  return states;
}

}  // namespace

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

WordTranslation translateWord(const MealyAutomaton& automaton, std::string_view word,
                              bool formatted) {
  WordTranslation result;
  const int inputs = automaton.inputCount();
  result.inputSymbolLength = symbolLength(inputs);
  result.outputSymbolLength = symbolLength(automaton.outputCount());

  const auto length = static_cast<std::size_t>(result.inputSymbolLength);
  if (word.empty() || word.size() % length != 0) return result;
  // Symbols are counted in characters; outside ASCII a byte is not one, and
  // no such character could be part of a number anyway.
  if (std::any_of(word.begin(), word.end(), [](char c) { return (c & 0x80) != 0; })) {
    return result;
  }

  std::vector<int> inputWord;
  for (std::size_t pos = 0; pos < word.size(); pos += length) {
    const auto input = textToNumber(word.substr(pos, length));
    if (!input || *input < 1 || *input > inputs) return result;
    inputWord.push_back(*input);
  }
  std::string output;
  for (const Number out : answer(automaton, inputWord)) {
    if (formatted) output += ' ';
    output += outputSymbol(out, result.outputSymbolLength);
  }
  result.output = std::move(output);
  result.valid = true;
  return result;
}

}  // namespace kviral
