#include "model/minimize.h"

#include <algorithm>

namespace kviral {

namespace {

// Next state of every cell, an undefined one counting as staying: [input][state].
using TNextTable = TMooreTransitions;

// Signature rows by state: [state][input - 1], the layout the refinement
// compares. The public table keeps [input][state].
using TStateRows = std::array<TSignatureRow, MaxTableSize + 1>;

// Splits every class by the rows of its states. New classes are numbered by
// old class, then by first appearance of the row among the states of that old
// class (ascending). ClassOf holds states 1..States.
void RefineClasses(std::array<TNumber, MaxTableSize + 1>& ClassOf, int& ClassCount,
                   const TStateRows& Rows, int States, int Inputs) {
  std::array<std::array<TNumber, MaxTableSize>, MaxTableSize + 1> members;
  std::array<int, MaxTableSize + 1> memberCount{};
  for (int q = 1; q <= States; ++q) {
    const int c = ClassOf[q];
    if (c >= 1 && c <= ClassCount) members[c][memberCount[c]++] = static_cast<TNumber>(q);
  }
  int fresh = 0;
  TRowSignatureSet set;
  for (int c = 1; c <= ClassCount; ++c) {
    if (memberCount[c] == 1) {  // a single state cannot split
      ClassOf[members[c][0]] = static_cast<TNumber>(++fresh);
      continue;
    }
    set.InitRows(Inputs);
    for (int m = 0; m < memberCount[c]; ++m) {
      const int q = members[c][m];
      ClassOf[q] = static_cast<TNumber>(fresh + set.AddRow(Rows[q]));
    }
    fresh += set.RowCount();
  }
  ClassCount = fresh;
}

// The pass loop: refine, then take the classes of the successors as the new
// signatures, until a pass leaves classes and signatures as they were. The
// same steps as RefinePartition, MapSignaturesToClasses and SamePartition on
// the table, but on rows by state, which keeps every access contiguous.
// At most States + 1 passes of O(States * Inputs) each (plus the row
// comparisons within a class).
void RefineUntilStable(TPartitionTable& Table, int& ClassCount, const TNextTable& Next, int States,
                       int Inputs) {
  std::array<TNumber, MaxTableSize + 1> classOf = Table.Rows[0];
  TStateRows rows{};
  TStateRows next{};
  for (int x = 1; x <= Inputs; ++x) {
    for (int q = 1; q <= States; ++q) {
      rows[q][x - 1] = Table.Signature(x, q);
      next[q][x - 1] = Next[x][q];
    }
  }
  const std::size_t width = static_cast<std::size_t>(Inputs);
  auto mapped = [&](int q) {
    TSignatureRow row{};
    for (std::size_t x = 0; x < width; ++x) row[x] = classOf[next[q][x]];
    return row;
  };
  for (bool first = true;; first = false) {
    const auto previousClassOf = classOf;
    RefineClasses(classOf, ClassCount, rows, States, Inputs);
    const bool unchanged = std::equal(&classOf[1], &classOf[1] + States, &previousClassOf[1]);
    // From the second pass on, unchanged classes mean unchanged signatures
    // too; only the first pass compares them with the initial ones.
    if (first && unchanged) {
      bool sameRows = true;
      for (int q = 1; q <= States; ++q) {
        const TSignatureRow row = mapped(q);
        sameRows = sameRows && std::equal(row.begin(), row.begin() + width, rows[q].begin());
        rows[q] = row;
      }
      if (sameRows) break;
      continue;
    }
    if (unchanged) break;
    // A class of one state never splits again, so its row is not needed
    // until the end.
    std::array<int, MaxTableSize + 1> classSize{};
    for (int q = 1; q <= States; ++q) ++classSize[classOf[q]];
    for (int q = 1; q <= States; ++q) {
      if (classSize[classOf[q]] > 1) rows[q] = mapped(q);
    }
  }
  for (int q = 1; q <= States; ++q) rows[q] = mapped(q);
  Table.Rows[0] = classOf;
  for (int x = 1; x <= Inputs; ++x) {
    for (int q = 1; q <= States; ++q) Table.Signature(x, q) = rows[q][x - 1];
  }
}

// Drops states (other than 1) that no other state enters, the highest first,
// until none is left. NextOf gives a reference to the next state of a cell;
// Move(from, to) moves a state's whole column, Erase(state) empties one.
template <typename TTable, typename TNextOf, typename TMove, typename TErase>
void RemoveOrphans(TTable& Table, int& States, int Inputs, TNextOf NextOf, TMove Move,
                   TErase Erase) {
  while (States >= 2) {
    std::array<bool, MaxTableSize + 1> reached{};
    for (int q = 1; q <= States; ++q) {
      for (int x = 1; x <= Inputs; ++x) {
        const TNumber n = NextOf(Table, x, q);
        if (n != q && n != 0) reached[n] = true;  // 0 marks nothing
      }
    }
    int orphan = States;
    while (orphan >= 2 && reached[orphan]) --orphan;
    if (orphan < 2) return;

    for (int q = 1; q <= States; ++q) {
      for (int x = 1; x <= Inputs; ++x) {
        TNumber& n = NextOf(Table, x, q);
        if (n > orphan) --n;
      }
    }
    for (int q = orphan; q < States; ++q) Move(Table, q + 1, q);
    Erase(Table, States);
    --States;
  }
}

}  // namespace

// --- TRowSignatureSet -----------------------------------------------------------

// Rows beyond Count are never read (AddRow writes a whole row before it
// counts), so they are not zeroed: this runs once per class in every pass.
void TRowSignatureSet::InitRows(int NewWidth) {
  Count = 0;
  Width = static_cast<TNumber>(NewWidth);
}

bool TRowSignatureSet::SameRow(const TSignatureRow& A, const TSignatureRow& B) const {
  return std::equal(A.begin(), A.begin() + Width, B.begin());
}

int TRowSignatureSet::FindRow(const TSignatureRow& Row) const {
  for (int i = 1; i <= Count; ++i) {
    if (SameRow(Rows[i], Row)) return i;
  }
  return -1;
}

int TRowSignatureSet::AddRow(const TSignatureRow& Row) {
  const int found = FindRow(Row);
  if (found > 0) return found;
  if (Count >= MaxTableSize) return -1;
  ++Count;
  Rows[Count] = Row;
  return Count;
}

// --- Partition refinement -------------------------------------------------------

// Only ClassOf is rewritten; the signature rows are read as they are.
// O(States * Inputs * rows).
int RefinePartition(TPartitionTable& Table, int& ClassCount, int States, int Inputs) {
  TStateRows rows{};
  for (int x = 1; x <= Inputs; ++x) {
    for (int q = 1; q <= States; ++q) rows[q][x - 1] = Table.Signature(x, q);
  }
  RefineClasses(Table.Rows[0], ClassCount, rows, States, Inputs);
  return 0;
}

int MapSignaturesToClasses(TPartitionTable& Table, int States, int Inputs) {
  for (int x = 1; x <= Inputs; ++x) {
    for (int q = 1; q <= States; ++q) {
      TNumber& entry = Table.Signature(x, q);
      entry = Table.ClassOf(entry);
    }
  }
  return 0;
}

bool SamePartition(const TPartitionTable& A, const TPartitionTable& B, int States, int Inputs) {
  for (int row = 0; row <= Inputs; ++row) {
    if (!std::equal(&A.Rows[row][1], &A.Rows[row][1] + States, &B.Rows[row][1])) return false;
  }
  return true;
}

int RemoveOrphansMealy(TMealyCells& Cells, int& States, int Inputs) {
  RemoveOrphans(
      Cells, States, Inputs, [](TMealyCells& t, int x, int q) -> TNumber& { return t[x][q].Next; },
      [](TMealyCells& t, int from, int to) {
        for (auto& row : t) row[to] = row[from];
      },
      [](TMealyCells& t, int state) {
        for (auto& row : t) row[state] = {};
      });
  return 0;
}

int RemoveOrphansMoore(TMooreTable& Table, int& States, int Inputs) {
  RemoveOrphans(
      Table, States, Inputs,
      [](TMooreTable& t, int x, int q) -> TNumber& { return t.Transitions[x][q]; },
      [](TMooreTable& t, int from, int to) {
        t.Outputs[to] = t.Outputs[from];
        for (auto& row : t.Transitions) row[to] = row[from];
      },
      [](TMooreTable& t, int state) {
        t.Outputs[state] = 0;
        for (auto& row : t.Transitions) row[state] = 0;
      });
  return 0;
}

// --- Minimize ----------------------------------------------------------------------

// Classes start from whole output rows; the class of a state is its new
// number, the class holding state 1 stays 1. Undefined next states become
// self-loops. Unsized: -1 and nothing changes, Status included.
int TMealyAutomaton::Minimize() {
  if (!Sized) return -1;
  const int states = StateCount;
  const int inputs = InputCount;

  TPartitionTable table{};
  TNextTable next{};
  for (int q = 1; q <= states; ++q) table.ClassOf(q) = 1;
  int classCount = 1;
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      const TMealyCell cell = Cells[x][q];
      table.Signature(x, q) = cell.Output;
      next[x][q] = cell.Next != 0 ? cell.Next : static_cast<TNumber>(q);
    }
  }
  RefineUntilStable(table, classCount, next, states, inputs);

  // States of one class agree; the highest-numbered one is written last.
  TMealyCells fresh{};
  for (int q = 1; q <= states; ++q) {
    const int c = table.ClassOf(q);
    for (int x = 1; x <= inputs; ++x) fresh[x][c] = {table.Signature(x, q), Cells[x][q].Output};
  }
  RemoveOrphansMealy(fresh, classCount, inputs);

  TNumber newStates = static_cast<TNumber>(classCount);
  TNumber newInputs = InputCount;
  TNumber newOutputs = OutputCount;
  SetSize(newStates, newInputs, newOutputs);
  Cells = fresh;
  Status = 0;
  return 0;
}

// Classes start from the states' own marks (mark 0 is a class of its own),
// in order of first appearance; signatures start from the marks of the
// successors.
int TMooreAutomaton::Minimize() {
  if (!Sized) return -1;
  const int states = StateCount;
  const int inputs = InputCount;

  TPartitionTable table{};
  TNextTable next{};
  std::array<TNumber, 256> classOfMark{};
  int classCount = 0;
  for (int q = 1; q <= states; ++q) {
    TNumber& c = classOfMark[Outputs[q]];
    if (c == 0) c = static_cast<TNumber>(++classCount);
    table.ClassOf(q) = c;
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      const TNumber n = Transitions[x][q];
      table.Signature(x, q) = n != 0 ? Outputs[n] : Outputs[q];
      next[x][q] = n != 0 ? n : static_cast<TNumber>(q);
    }
  }
  RefineUntilStable(table, classCount, next, states, inputs);

  TMooreTable fresh{};
  for (int q = 1; q <= states; ++q) {
    const int c = table.ClassOf(q);
    fresh.Outputs[c] = Outputs[q];
    for (int x = 1; x <= inputs; ++x) fresh.Transitions[x][c] = table.Signature(x, q);
  }
  RemoveOrphansMoore(fresh, classCount, inputs);

  TNumber newStates = static_cast<TNumber>(classCount);
  TNumber newInputs = InputCount;
  TNumber newOutputs = OutputCount;
  SetSize(newStates, newInputs, newOutputs);
  Outputs = fresh.Outputs;
  Transitions = fresh.Transitions;
  Status = 0;
  return 0;
}

}  // namespace kviral
