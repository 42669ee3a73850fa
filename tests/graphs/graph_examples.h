// The automata whose graphs are laid out in tests/data/graphs/*.json: what
// the graph model, its layout text and the layout reader are tested on.
#pragma once

#include "model/automaton.h"
#include "tests/model/model_builders.h"

namespace kviral::test {

// a1: z1,z3 -> a2/w1, z2 -> a2/w2 (one pair, two outputs); a2: z1 -> a2/w2,
// z2 -> a3 without output, z3 only w1 (a loop as well); a3: z1 -> a1/w1,
// z2 empty, z3 -> a1 without output.
inline MealyAutomaton smallMealy() {
  return makeMealy(2,
                   {{{2, 1}, {2, 2}, {2, 1}}, {{2, 2}, {3, 0}, {0, 1}}, {{1, 1}, {0, 0}, {1, 0}}});
}

// Marks w1, none, w2; a1: z1,z2 -> a2; a2: z1 -> a3, z2 undefined; a3:
// z1 -> a3, z2 -> a1.
inline MooreAutomaton smallMoore() {
  return makeMoore(2, {1, 0, 2}, {{2, 2}, {3, 0}, {3, 1}});
}

// 41 states with 4 inputs each to distinct states: past the ranked
// layout's bounds, laid out by force.
inline MooreAutomaton forcedMoore() {
  constexpr int States = 41;
  MooreRows rows(States);
  std::vector<int> marks(States);
  for (int state = 1; state <= States; ++state) {
    marks[state - 1] = state % 3;
    for (int input = 1; input <= 4; ++input)
      rows[state - 1].push_back((state * 7 + input * 5) % States + 1);
  }
  return makeMoore(2, marks, rows);
}

}  // namespace kviral::test
