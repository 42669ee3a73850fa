// Translation of an input word into the output word of a Mealy automaton.
#pragma once

#include <string>
#include <string_view>

#include "model/automaton.h"

namespace kviral {

// Shown in place of the output word when the input word is wrong.
inline constexpr std::string_view WrongInputWordText = "<введите правильное входное слово>";

struct TWordTranslation {
  bool Valid = false;
  std::string Output;  // the output word, or WrongInputWordText
  int InputSymbolLength = 1;   // 1 below 10 inputs, else 2
  int OutputSymbolLength = 1;  // 1 below 10 outputs, else 2
};

// Steps Automaton from state 1 through Word (ASCII; every symbol is 1 or 2
// characters by the input count). Formatted output puts one blank before each
// output symbol. Leaves Automaton in the state reached.
TWordTranslation TranslateWord(TMealyAutomaton& Automaton, std::string_view Word, bool Formatted);

}  // namespace kviral
