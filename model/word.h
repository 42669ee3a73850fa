// How an automaton answers an input word: the outputs, the run step by step
// (`kviral-cli trace`), and words as the output-word dialog, `kviral-cli
// word` and test suites write them.
#pragma once

#include <optional>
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
  bool nextDefined = false;
};

// A Mealy step gives the output of the cell.
inline Step stepOf(const MealyAutomaton& automaton, int state, int input) {
  const MealyCell cell = automaton.cell(state, input);
  return {cell.output, cell.next != 0 ? int{cell.next} : state, cell.next != 0};
}

// A Moore step gives the mark of the state moved to (its own where the
// transition is undefined).
inline Step stepOf(const MooreAutomaton& automaton, int state, int input) {
  const Number next = automaton.next(state, input);
  return {automaton.stepOutput(state, input), next != 0 ? int{next} : state, next != 0};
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

// One step of a run as a trace shows it.
struct RunStep {
  int input = 0;
  int from = 0;  // the state before
  int to = 0;    // the state after: from itself where nextDefined is false
  bool nextDefined = false;
  Number output = 0;  // 0: undefined
  bool operator==(const RunStep&) const = default;
};

// A run from state 1, step by step. A Moore automaton shows the mark of
// state 1 before the first step; a Mealy one has no start output (0).
struct WordRun {
  Number startOutput = 0;
  std::vector<RunStep> steps;
  bool operator==(const WordRun&) const = default;
};

// The same steps answer() and statesPassed() take.
WordRun runOf(const MealyAutomaton& automaton, std::span<const int> word);
WordRun runOf(const MooreAutomaton& automaton, std::span<const int> word);

// The decimal digits of a count: 1 below 10, 2 below 100, 3 from 100. Each
// symbol of a word takes that many characters.
int symbolLength(int count);

// How the symbols of a word are written.
enum class WordNotation {
  // As typed into the output-word dialog and `kviral-cli word`: each
  // symbol as textToNumber reads it (blanks, a sign, hexadecimal).
  Typed,
  // As `kviral-cli word --plain` writes them: decimal digits zero-padded
  // to the width, or "-" repeated to the width for an undefined output.
  Plain,
};

// Why a word could not be read.
enum class WordFault {
  None,
  Empty,
  Length,      // not a whole number of symbols
  NotANumber,  // a symbol that is not a number in the notation
  OutOfRange,  // a number outside 1..count
};

struct WordReading {
  std::vector<int> symbols;  // 0 for an undefined output
  WordFault fault = WordFault::None;
  std::size_t faultySymbol = 0;  // 1-based; for NotANumber and OutOfRange
  int width = 1;                 // the characters of a symbol
  bool ok() const { return fault == WordFault::None; }
};

// Reads word (ASCII) as symbols 1..count of symbolLength(count) characters.
// With undefinedAllowed (output words), the Plain notation also takes the
// mark of an undefined output.
WordReading readWord(std::string_view word, int count, WordNotation notation,
                     bool undefinedAllowed = false);

// outputs as one word, each symbol zero-padded to width (the mark repeated
// where undefined), one blank before each when formatted.
std::string outputWord(std::span<const Number> outputs, int width, bool formatted);

// The 1-based index of the first symbol where the words differ (a symbol
// beyond the end of the shorter word counts as a difference); none when they
// are equal.
std::optional<std::size_t> firstDifference(std::span<const Number> actual,
                                           std::span<const int> expected);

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
