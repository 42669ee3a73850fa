// How an automaton answers an input word, and the output word as the
// output-word dialog and `kviral-cli word` show it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/automaton.h"

namespace kviral {

// One step of an automaton: the output it gives and the state it is in
// after. An undefined next state stays; an input outside the automaton gives
// 0 and stays.
struct Step {
  Number output = 0;
  int state = 0;
};

// A Mealy step gives the output of the cell.
inline Step stepOf(const MealyAutomaton& automaton, int state, int input) {
  const MealyCell cell = automaton.cell(state, input);
  return {cell.output, cell.next != 0 ? int{cell.next} : state};
}

// A Moore step gives the mark of the state moved to (its own where the
// transition is undefined).
inline Step stepOf(const MooreAutomaton& automaton, int state, int input) {
  const Number next = automaton.next(state, input);
  return {automaton.stepOutput(state, input), next != 0 ? int{next} : state};
}

// The outputs of each step from state 1: for a Mealy automaton the output of
// the cell, for a Moore automaton the mark of the state moved to; 0 where
// the output is undefined. An undefined next state stays; an input outside
// the automaton gives 0 and stays.
std::vector<Number> answer(const MealyAutomaton& automaton, std::span<const int> word);
std::vector<Number> answer(const MooreAutomaton& automaton, std::span<const int> word);

// The states the word passes through: state 1, then the state after each
// step (one more than the word has symbols).
std::vector<Number> statesPassed(const MealyAutomaton& automaton, std::span<const int> word);
std::vector<Number> statesPassed(const MooreAutomaton& automaton, std::span<const int> word);

struct WordTranslation {
  bool valid = false;
  std::string output;          // the output word; empty when the input word is wrong
  int inputSymbolLength = 1;   // the decimal digits of the input count
  int outputSymbolLength = 1;  // the decimal digits of the output count
};

// Reads word (ASCII; every symbol has as many characters as the input count
// has digits)
// and answers it with the automaton. Formatted output puts one blank before
// each output symbol.
WordTranslation translateWord(const MealyAutomaton& automaton, std::string_view word,
                              bool formatted);

}  // namespace kviral
