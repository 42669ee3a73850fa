// How an automaton answers an input word, and the output word as the
// output-word dialog and `kviral-cli word` show it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/automaton.h"

namespace kviral {

// The outputs of each step from state 1: for a Mealy automaton the output of
// the cell, for a Moore automaton the mark of the state moved to; 0 where
// the output is undefined. An undefined next state stays; an input outside
// the automaton gives 0 and stays.
std::vector<Number> answer(const MealyAutomaton& automaton, std::span<const int> word);
std::vector<Number> answer(const MooreAutomaton& automaton, std::span<const int> word);

// Shown in place of the output word when the input word is wrong.
inline constexpr std::string_view WrongInputWordText = "<введите правильное входное слово>";

struct WordTranslation {
  bool valid = false;
  std::string output;          // the output word, or WrongInputWordText
  int inputSymbolLength = 1;   // 1 below 10 inputs, else 2
  int outputSymbolLength = 1;  // 1 below 10 outputs, else 2
};

// Reads word (ASCII; every symbol is 1 or 2 characters by the input count)
// and answers it with the automaton. Formatted output puts one blank before
// each output symbol.
WordTranslation translateWord(const MealyAutomaton& automaton, std::string_view word,
                              bool formatted);

}  // namespace kviral
