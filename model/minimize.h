// Working types of the minimisation (partition refinement). Minimize itself
// is a member of both automaton kinds.
#pragma once

#include <array>
#include <cstdint>

#include "model/automaton.h"

namespace kviral {

using TSignatureRow = std::array<TNumber, MaxTableSize>;

// A set of distinct rows compared on their first Width bytes.
class TRowSignatureSet {
 public:
  void InitRows(int Width);
  bool SameRow(const TSignatureRow& A, const TSignatureRow& B) const;
  int FindRow(const TSignatureRow& Row) const;
  int AddRow(const TSignatureRow& Row);
  int RowCount() const { return Count; }

 private:
  std::array<TSignatureRow, MaxTableSize + 1> Rows{};  // rows 1..33
  TNumber Count = 0;
  TNumber Width = 0;
};

// Row 0: the class of each state; rows 1..33: Signature[input][state].
// Columns are states 1..33 (index 0 unused).
struct TPartitionTable {
  std::array<std::array<TNumber, MaxTableSize + 1>, MaxTableSize + 1> Rows{};

  TNumber& ClassOf(int State) { return Rows[0][State]; }
  TNumber ClassOf(int State) const { return Rows[0][State]; }
  TNumber& Signature(int Input, int State) { return Rows[Input][State]; }
  TNumber Signature(int Input, int State) const { return Rows[Input][State]; }
  bool operator==(const TPartitionTable&) const = default;
};

// Marks and transitions of a Moore automaton under construction.
struct TMooreTable {
  TMooreOutputs Outputs{};
  TMooreTransitions Transitions{};
};

int RefinePartition(TPartitionTable& Table, int& ClassCount, int States, int Inputs);
int MapSignaturesToClasses(TPartitionTable& Table, int States, int Inputs);
bool SamePartition(const TPartitionTable& A, const TPartitionTable& B, int States, int Inputs);
int RemoveOrphansMealy(TMealyCells& Cells, int& States, int Inputs);
int RemoveOrphansMoore(TMooreTable& Table, int& States, int Inputs);

}  // namespace kviral
