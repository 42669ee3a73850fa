// Builders and readers for automata in tests: tables are written by state
// (one row per state, one entry per input), as they are read on paper. The
// one family of builders for every test suite.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#include "model/automaton.h"
#include "model/workspace.h"

namespace kviral {

// Readable failures for the model's values.
inline void PrintTo(const MealyCell& cell, std::ostream* out) {
  *out << "{" << int(cell.next) << "," << int(cell.output) << "}";
}
inline void PrintTo(const Counts& counts, std::ostream* out) {
  *out << counts.states << "/" << counts.inputs << "/" << counts.outputs;
}

namespace test {

// Cells of a Mealy automaton by state, then input.
using MealyRows = std::vector<std::vector<MealyCell>>;
// Next states of a Moore automaton by state, then input.
using MooreRows = std::vector<std::vector<int>>;

inline MealyAutomaton makeMealy(int outputs, const MealyRows& rows) {
  MealyAutomaton a;
  const int states = static_cast<int>(rows.size());
  const int inputs = static_cast<int>(rows.at(0).size());
  if (!a.resize({states, inputs, outputs})) ADD_FAILURE() << "bad counts";
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      const MealyCell c = rows[q - 1][x - 1];
      if (!a.setCell(q, x, c.next, c.output)) ADD_FAILURE() << "bad cell " << q << "," << x;
    }
  }
  return a;
}

inline MooreAutomaton makeMoore(int outputs, const std::vector<int>& marks, const MooreRows& rows) {
  MooreAutomaton a;
  const int states = static_cast<int>(rows.size());
  const int inputs = static_cast<int>(rows.at(0).size());
  if (!a.resize({states, inputs, outputs})) ADD_FAILURE() << "bad counts";
  for (int q = 1; q <= states; ++q) {
    if (!a.setMark(q, marks.at(q - 1))) ADD_FAILURE() << "bad mark " << q;
    for (int x = 1; x <= inputs; ++x) {
      if (!a.setNext(q, x, rows[q - 1][x - 1])) ADD_FAILURE() << "bad next " << q;
    }
  }
  return a;
}

inline MealyRows rowsOf(const MealyAutomaton& a) {
  MealyRows rows(a.stateCount(), std::vector<MealyCell>(a.inputCount()));
  for (int q = 1; q <= a.stateCount(); ++q) {
    for (int x = 1; x <= a.inputCount(); ++x) rows[q - 1][x - 1] = a.cell(q, x);
  }
  return rows;
}

inline MooreRows rowsOf(const MooreAutomaton& a) {
  MooreRows rows(a.stateCount(), std::vector<int>(a.inputCount()));
  for (int q = 1; q <= a.stateCount(); ++q) {
    for (int x = 1; x <= a.inputCount(); ++x) rows[q - 1][x - 1] = a.next(q, x);
  }
  return rows;
}

inline std::vector<int> marksOf(const MooreAutomaton& a) {
  std::vector<int> marks;
  for (int q = 1; q <= a.stateCount(); ++q) marks.push_back(a.mark(q));
  return marks;
}

// States 1..states in a cycle on every input, each entered with outputs
// 1..outputs: states * outputs pairs for the Moore side.
inline MealyAutomaton cycleEnteredWith(int states, int outputs) {
  MealyRows rows(static_cast<std::size_t>(states));
  for (int q = 1; q <= states; ++q) {
    for (int o = 1; o <= outputs; ++o) {
      rows[static_cast<std::size_t>(q - 1)].push_back({Number(q % states + 1), Number(o)});
    }
  }
  return makeMealy(outputs, rows);
}

inline int uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Any table: each next state is undefined with probability `undefined`,
// each output is 0 with the same probability.
inline MealyAutomaton randomMealy(std::mt19937& rng, int states, int inputs, int outputs,
                                  double undefined) {
  std::bernoulli_distribution isUndefined(undefined);
  MealyRows rows(states, std::vector<MealyCell>(inputs));
  for (auto& row : rows) {
    for (auto& cell : row) {
      cell.next = isUndefined(rng) ? 0 : static_cast<Number>(uniform(rng, 1, states));
      cell.output = isUndefined(rng) ? 0 : static_cast<Number>(uniform(rng, 1, outputs));
    }
  }
  return makeMealy(outputs, rows);
}

// A table whose Moore form needs exactly one state per Mealy state: every
// state is entered with one output only, and a cell without next state emits
// what entering its own state emits (0 for a state nothing enters).
inline MealyAutomaton randomFittingMealy(std::mt19937& rng, int states, int inputs, int outputs,
                                         double undefined) {
  std::bernoulli_distribution isUndefined(undefined);
  std::vector<Number> mark(states + 1);
  for (int s = 1; s <= states; ++s) mark[s] = static_cast<Number>(uniform(rng, 0, outputs));
  MealyRows rows(states, std::vector<MealyCell>(inputs));
  std::vector<bool> entered(states + 1, false);
  for (auto& row : rows) {
    for (auto& cell : row) {
      cell.next = isUndefined(rng) ? 0 : static_cast<Number>(uniform(rng, 1, states));
      if (cell.next != 0) {
        cell.output = mark[cell.next];
        entered[cell.next] = true;
      }
    }
  }
  for (int q = 1; q <= states; ++q) {
    for (auto& cell : rows[q - 1]) {
      if (cell.next == 0) cell.output = entered[q] ? mark[q] : 0;
    }
  }
  return makeMealy(outputs, rows);
}

inline MooreAutomaton randomMoore(std::mt19937& rng, int states, int inputs, int outputs,
                                  double undefined) {
  std::bernoulli_distribution isUndefined(undefined);
  std::vector<int> marks(states);
  for (int& m : marks) m = isUndefined(rng) ? 0 : uniform(rng, 1, outputs);
  MooreRows rows(states, std::vector<int>(inputs));
  for (auto& row : rows) {
    for (int& next : row) next = isUndefined(rng) ? 0 : uniform(rng, 1, states);
  }
  return makeMoore(outputs, marks, rows);
}

// A random table of either kind: randomMealy or randomMoore.
template <typename Automaton>
Automaton randomOf(std::mt19937& rng, int states, int inputs, int outputs, double undefined) {
  if constexpr (std::is_same_v<Automaton, MooreAutomaton>) {
    return randomMoore(rng, states, inputs, outputs, undefined);
  } else {
    return randomMealy(rng, states, inputs, outputs, undefined);
  }
}

// The two kinds, for a test that holds for both:
//   TYPED_TEST_SUITE(Suite, test::Kinds, test::KindNames);
using Kinds = ::testing::Types<MealyAutomaton, MooreAutomaton>;
struct KindNames {
  template <typename Automaton>
  static std::string GetName(int /*index*/) {
    return std::is_same_v<Automaton, MooreAutomaton> ? "Moore" : "Mealy";
  }
};

// What processing an automaton entered alone records.
inline ProcessTrace traced(AnyAutomaton automaton) {
  Workspace workspace;
  const AutomatonKind direction = kindOf(automaton);
  workspace.enter(std::move(automaton));
  ProcessTrace trace;
  workspace.process(direction, &trace);
  return trace;
}

}  // namespace test
}  // namespace kviral
