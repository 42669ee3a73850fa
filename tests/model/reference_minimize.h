// The minimisation as first written: one partition table per pass, refined,
// mapped and compared step by step on full 33 x 33 arrays. minimize() runs
// the same loop on rows by state and skips work; this is what it is compared
// with on random tables.
#pragma once

#include <array>
#include <vector>

#include "model/automaton.h"

namespace kviral::test {

template <typename T>
using ByState = std::array<T, MaxTableSize + 1>;  // index 0 unused

// Row 0: the class of each state; rows 1..33: signature[input][state].
struct PartitionTable {
  ByState<ByState<Number>> rows{};

  Number& classOf(int state) { return rows[0][state]; }
  Number classOf(int state) const { return rows[0][state]; }
  Number& signature(int input, int state) { return rows[input][state]; }
  Number signature(int input, int state) const { return rows[input][state]; }
};

// Splits every class by the signatures of its states. New classes are
// numbered by old class, then by the first state (ascending) with that
// signature in the old class.
inline void refinePartition(PartitionTable& table, int& classCount, int states, int inputs) {
  auto sameSignature = [&](int p, int q) {
    for (int x = 1; x <= inputs; ++x) {
      if (table.signature(x, p) != table.signature(x, q)) return false;
    }
    return true;
  };
  ByState<Number> fresh{};
  int count = 0;
  for (int c = 1; c <= classCount; ++c) {
    std::vector<int> firstOfEach;  // the first state of each new class
    for (int q = 1; q <= states; ++q) {
      if (table.classOf(q) != c) continue;
      std::size_t k = 0;
      while (k < firstOfEach.size() && !sameSignature(firstOfEach[k], q)) ++k;
      if (k == firstOfEach.size()) firstOfEach.push_back(q);
      fresh[q] = static_cast<Number>(count + 1 + static_cast<int>(k));
    }
    count += static_cast<int>(firstOfEach.size());
  }
  for (int q = 1; q <= states; ++q) table.classOf(q) = fresh[q];
  classCount = count;
}

// Every signature entry (a state) becomes that state's class.
inline void mapSignaturesToClasses(PartitionTable& table, int states, int inputs) {
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) table.signature(x, q) = table.classOf(table.signature(x, q));
  }
}

// Compares only the rows and states in use.
inline bool samePartition(const PartitionTable& a, const PartitionTable& b, int states,
                          int inputs) {
  for (int row = 0; row <= inputs; ++row) {
    for (int q = 1; q <= states; ++q) {
      if (a.rows[row][q] != b.rows[row][q]) return false;
    }
  }
  return true;
}

// A minimised table under construction: [input][state] next states, with
// the outputs (Mealy) or marks (Moore) beside them.
struct ReferenceTable {
  ByState<ByState<Number>> next{};
  ByState<ByState<Number>> output{};
  ByState<Number> marks{};
};

// Drops states (other than 1) that no other state enters, the highest first,
// until none is left; an undefined next state (0) enters nothing.
inline void removeOrphans(ReferenceTable& t, int& states, int inputs) {
  while (states >= 2) {
    ByState<bool> reached{};
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        const int n = t.next[x][q];
        if (n != q && n != 0) reached[n] = true;
      }
    }
    int orphan = states;
    while (orphan >= 2 && reached[orphan]) --orphan;
    if (orphan < 2) return;
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        if (t.next[x][q] > orphan) --t.next[x][q];
      }
    }
    for (int q = orphan; q < states; ++q) {
      t.marks[q] = t.marks[q + 1];
      for (int x = 1; x <= inputs; ++x) {
        t.next[x][q] = t.next[x][q + 1];
        t.output[x][q] = t.output[x][q + 1];
      }
    }
    t.marks[states] = 0;
    for (int x = 1; x <= inputs; ++x) t.next[x][states] = t.output[x][states] = 0;
    --states;
  }
}

// Refines until a pass leaves the table as it was; signatures then hold the
// classes of the successors (an undefined next state staying).
template <typename Automaton>
int refineUntilStable(PartitionTable& table, int classCount, const Automaton& a) {
  const int states = a.stateCount();
  const int inputs = a.inputCount();
  PartitionTable previous;
  do {
    previous = table;
    refinePartition(table, classCount, states, inputs);
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        const Number next = a.next(q, x);
        table.signature(x, q) = next != 0 ? next : static_cast<Number>(q);
      }
    }
    mapSignaturesToClasses(table, states, inputs);
  } while (!samePartition(previous, table, states, inputs));
  return classCount;
}

// Classes start from whole output rows.
inline MealyAutomaton referenceMinimize(const MealyAutomaton& a) {
  if (!a.isSized()) return a;
  const int states = a.stateCount();
  const int inputs = a.inputCount();
  PartitionTable table{};
  for (int q = 1; q <= states; ++q) {
    table.classOf(q) = 1;
    for (int x = 1; x <= inputs; ++x) table.signature(x, q) = a.output(q, x);
  }
  int classes = refineUntilStable(table, 1, a);

  ReferenceTable merged;
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      merged.next[x][table.classOf(q)] = table.signature(x, q);
      merged.output[x][table.classOf(q)] = a.output(q, x);
    }
  }
  removeOrphans(merged, classes, inputs);

  MealyAutomaton minimal;
  minimal.resize({classes, inputs, a.outputCount()});
  for (int q = 1; q <= classes; ++q) {
    for (int x = 1; x <= inputs; ++x) minimal.setCell(q, x, merged.next[x][q], merged.output[x][q]);
  }
  return minimal;
}

// Classes start from the marks (0 a class of its own) in order of first
// appearance; signatures from the marks of the successors.
inline MooreAutomaton referenceMinimize(const MooreAutomaton& a) {
  if (!a.isSized()) return a;
  const int states = a.stateCount();
  const int inputs = a.inputCount();
  PartitionTable table{};
  std::vector<int> classOfMark(MaxTableSize + 1, 0);
  int classes = 0;
  for (int q = 1; q <= states; ++q) {
    int& c = classOfMark[a.mark(q)];
    if (c == 0) c = ++classes;
    table.classOf(q) = static_cast<Number>(c);
    for (int x = 1; x <= inputs; ++x) table.signature(x, q) = a.stepOutput(q, x);
  }
  classes = refineUntilStable(table, classes, a);

  ReferenceTable merged;
  for (int q = 1; q <= states; ++q) {
    merged.marks[table.classOf(q)] = a.mark(q);
    for (int x = 1; x <= inputs; ++x) merged.next[x][table.classOf(q)] = table.signature(x, q);
  }
  removeOrphans(merged, classes, inputs);

  MooreAutomaton minimal;
  minimal.resize({classes, inputs, a.outputCount()});
  for (int q = 1; q <= classes; ++q) {
    minimal.setMark(q, merged.marks[q]);
    for (int x = 1; x <= inputs; ++x) minimal.setNext(q, x, merged.next[x][q]);
  }
  return minimal;
}

}  // namespace kviral::test
