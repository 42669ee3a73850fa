// Builders and readers for automata in tests: tables are written by state
// (one row per state, one entry per input), as they are read on paper.
#pragma once

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "model/automaton.h"

namespace kviral::test {

// Cells of a Mealy automaton by state, then input.
using TMealyRows = std::vector<std::vector<TMealyCell>>;
// Next states of a Moore automaton by state, then input.
using TMooreRows = std::vector<std::vector<int>>;

inline TMealyAutomaton MakeMealy(int Outputs, const TMealyRows& Rows) {
  TMealyAutomaton a;
  TNumber s = static_cast<TNumber>(Rows.size());
  TNumber i = static_cast<TNumber>(Rows.at(0).size());
  TNumber o = static_cast<TNumber>(Outputs);
  a.SetSize(s, i, o);
  for (int q = 1; q <= s; ++q) {
    for (int x = 1; x <= i; ++x) {
      const TMealyCell c = Rows[q - 1][x - 1];
      if (a.SetCell(q, x, c.Next, c.Output) != 0) ADD_FAILURE() << "bad cell " << q << "," << x;
    }
  }
  return a;
}

inline TMooreAutomaton MakeMoore(int Outputs, const std::vector<int>& Marks,
                                 const TMooreRows& Rows) {
  TMooreAutomaton a;
  TNumber s = static_cast<TNumber>(Rows.size());
  TNumber i = static_cast<TNumber>(Rows.at(0).size());
  TNumber o = static_cast<TNumber>(Outputs);
  a.SetSize(s, i, o);
  for (int q = 1; q <= s; ++q) {
    if (a.SetStateOutput(q, Marks.at(q - 1)) != 0) ADD_FAILURE() << "bad mark " << q;
    for (int x = 1; x <= i; ++x) {
      if (a.SetNextState(q, x, Rows[q - 1][x - 1]) != 0) ADD_FAILURE() << "bad next " << q;
    }
  }
  return a;
}

inline TMealyRows RowsOf(const TMealyAutomaton& A) {
  TMealyRows rows(A.GetStateCount(), std::vector<TMealyCell>(A.GetInputCount()));
  for (int q = 1; q <= A.GetStateCount(); ++q) {
    for (int x = 1; x <= A.GetInputCount(); ++x) rows[q - 1][x - 1] = A.GetCells()[x][q];
  }
  return rows;
}

inline TMooreRows RowsOf(const TMooreAutomaton& A) {
  TMooreRows rows(A.GetStateCount(), std::vector<int>(A.GetInputCount()));
  for (int q = 1; q <= A.GetStateCount(); ++q) {
    for (int x = 1; x <= A.GetInputCount(); ++x) rows[q - 1][x - 1] = A.GetTransitions()[x][q];
  }
  return rows;
}

inline std::vector<int> MarksOf(const TMooreAutomaton& A) {
  return std::vector<int>(A.GetOutputs().begin() + 1,
                          A.GetOutputs().begin() + 1 + A.GetStateCount());
}

inline int Uniform(std::mt19937& Rng, int Low, int High) {
  return std::uniform_int_distribution<int>(Low, High)(Rng);
}

// Any table: each next state is undefined with probability Undefined, each
// output is 0 with the same probability.
inline TMealyAutomaton RandomMealy(std::mt19937& Rng, int States, int Inputs, int Outputs,
                                   double Undefined) {
  std::bernoulli_distribution undefined(Undefined);
  TMealyRows rows(States, std::vector<TMealyCell>(Inputs));
  for (auto& row : rows) {
    for (auto& cell : row) {
      cell.Next = undefined(Rng) ? 0 : static_cast<TNumber>(Uniform(Rng, 1, States));
      cell.Output = undefined(Rng) ? 0 : static_cast<TNumber>(Uniform(Rng, 1, Outputs));
    }
  }
  return MakeMealy(Outputs, rows);
}

// A table whose Moore form needs exactly one state per Mealy state: every
// state is entered with one output only, and a cell without next state emits
// what entering its own state emits (0 for a state nothing enters).
inline TMealyAutomaton RandomFittingMealy(std::mt19937& Rng, int States, int Inputs, int Outputs,
                                          double Undefined) {
  std::bernoulli_distribution undefined(Undefined);
  std::vector<TNumber> mark(States + 1);
  for (int s = 1; s <= States; ++s) mark[s] = static_cast<TNumber>(Uniform(Rng, 0, Outputs));
  TMealyRows rows(States, std::vector<TMealyCell>(Inputs));
  std::vector<bool> entered(States + 1, false);
  for (auto& row : rows) {
    for (auto& cell : row) {
      cell.Next = undefined(Rng) ? 0 : static_cast<TNumber>(Uniform(Rng, 1, States));
      if (cell.Next != 0) {
        cell.Output = mark[cell.Next];
        entered[cell.Next] = true;
      }
    }
  }
  for (int q = 1; q <= States; ++q) {
    for (auto& cell : rows[q - 1]) {
      if (cell.Next == 0) cell.Output = entered[q] ? mark[q] : 0;
    }
  }
  return MakeMealy(Outputs, rows);
}

inline TMooreAutomaton RandomMoore(std::mt19937& Rng, int States, int Inputs, int Outputs,
                                   double Undefined) {
  std::bernoulli_distribution undefined(Undefined);
  std::vector<int> marks(States);
  for (int& m : marks) m = undefined(Rng) ? 0 : Uniform(Rng, 1, Outputs);
  TMooreRows rows(States, std::vector<int>(Inputs));
  for (auto& row : rows) {
    for (int& next : row) next = undefined(Rng) ? 0 : Uniform(Rng, 1, States);
  }
  return MakeMoore(Outputs, marks, rows);
}

// The outputs of stepping a copy of A from state 1 through Word.
template <typename TKind>
std::vector<int> OutputWord(const TKind& A, const std::vector<int>& Word) {
  TKind a = A;
  a.SetCurrentState(1);
  std::vector<int> out;
  for (int x : Word) {
    TNumber next = 0;
    TNumber output = 0;
    a.Step(static_cast<TNumber>(x), next, output);
    out.push_back(output);
  }
  return out;
}

}  // namespace kviral::test
