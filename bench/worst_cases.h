// The automata the benchmarks run on: the worst cases of 33 states, inputs
// and outputs, and random tables.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "model/automaton.h"

namespace kviral::bench {

inline constexpr int Full = MaxTableSize;

inline int uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// A Mealy automaton whose every state is entered with one output only (the
// mark of the state), so its Moore form has exactly one state per state: with
// 33 states, the 33 pairs that fit. next(q, x) gives the successor; a 0 there
// is an undefined cell, which emits the mark of its own state.
template <typename Next>
MealyAutomaton fittingMealy(int states, int inputs, int outputs, const std::vector<int>& marks,
                            Next next) {
  MealyAutomaton a;
  a.resize({states, inputs, outputs});
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      const int n = next(q, x);
      a.setCell(q, x, n, marks[n != 0 ? n : q]);
    }
  }
  return a;
}

template <typename Next>
MooreAutomaton makeMoore(int states, int inputs, int outputs, const std::vector<int>& marks,
                         Next next) {
  MooreAutomaton a;
  a.resize({states, inputs, outputs});
  for (int q = 1; q <= states; ++q) {
    a.setMark(q, marks[q]);
    for (int x = 1; x <= inputs; ++x) a.setNext(q, x, next(q, x));
  }
  return a;
}

// Worst case, wide: 33 x 33 x 33, every cell defined, 33 distinct marks, all
// successors random (input 1 is a cycle so every state is entered).
inline std::vector<int> distinctMarks() {
  std::vector<int> marks(Full + 1);
  for (int s = 1; s <= Full; ++s) marks[s] = s;
  return marks;
}

inline auto randomNext(unsigned seed, int states, double undefined) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng, states, undefined](int q, int x) {
    if (x == 1) return q % states + 1;
    if (std::bernoulli_distribution(undefined)(*rng)) return 0;
    return uniform(*rng, 1, states);
  };
}

// Worst case, deep: one cycle on every input and one state marked apart, so
// every refinement pass splits off one more state (33 passes).
inline std::vector<int> oneMarkApart() {
  std::vector<int> marks(Full + 1, 1);
  marks[1] = 2;
  return marks;
}

inline int cycle(int q, int) {
  return q % Full + 1;
}

}  // namespace kviral::bench
