// Whether two automata answer every input word alike, and where they do not,
// the first word that tells them apart.
#pragma once

#include <array>
#include <vector>

#include "model/automaton.h"
#include "model/workspace.h"

namespace kviral {

struct Equivalence {
  // False when the automata have different numbers of input signals: no
  // word is an input word of both.
  bool comparable = true;
  bool equivalent = true;
  // When comparable and not equivalent: the shortest input word on which
  // the answers (model/word.h) differ, of those the first in dictionary
  // order with symbols compared as numbers, and the answer of each
  // automaton to it. Empty otherwise.
  std::vector<int> word;
  std::array<std::vector<Number>, 2> outputs;
};

// A breadth-first search over the pairs of states both automata reach on
// one word, from (1, 1), trying inputs in ascending order: the states of
// each depth are met in the dictionary order of the first words that reach
// them, so the first pair with an input that the automata answer apart
// gives the word. O(S1 * S2 * I) time, O(S1 * S2) memory. An automaton that
// is not sized answers 0 to everything.
Equivalence checkEquivalence(const MealyAutomaton& first, const MealyAutomaton& second);
Equivalence checkEquivalence(const MealyAutomaton& first, const MooreAutomaton& second);
Equivalence checkEquivalence(const MooreAutomaton& first, const MealyAutomaton& second);
Equivalence checkEquivalence(const MooreAutomaton& first, const MooreAutomaton& second);
Equivalence checkEquivalence(const AnyAutomaton& first, const AnyAutomaton& second);

}  // namespace kviral
