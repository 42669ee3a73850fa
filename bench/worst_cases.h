// The automata the benchmarks run on: the worst cases of n states, as many
// inputs and outputs, every cell defined; and random tables.
#pragma once

#include <memory>
#include <random>
#include <vector>

#include "model/automaton.h"

namespace kviral::bench {

inline constexpr int Full = MaxTableSize;
// The size of the figures taken while 33 was the limit, compared with since.
inline constexpr int OldLimit = 33;

inline int uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// A Mealy automaton whose every state is entered with one output only (the
// mark of the state), so its Moore form has exactly one state per state: as
// many pairs as fit when states is the limit. next(q, x) gives the
// successor; a 0 there is an undefined cell, which emits the mark of its
// own state.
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

// Worst case, wide: n x n x n, every cell defined, n distinct marks, all
// successors random (input 1 is a cycle so every state is entered).
inline std::vector<int> distinctMarks(int states) {
  std::vector<int> marks(states + 1);
  for (int s = 1; s <= states; ++s) marks[s] = s;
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
// every refinement pass splits off one more state (n passes).
inline std::vector<int> oneMarkApart(int states) {
  std::vector<int> marks(states + 1, 1);
  marks[1] = 2;
  return marks;
}

inline auto cycleOf(int states) {
  return [states](int q, int) { return q % states + 1; };
}

}  // namespace kviral::bench
