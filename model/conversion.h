// Mealy <-> Moore conversion.
#pragma once

#include <array>

#include "model/automaton.h"

namespace kviral {

struct TStatePair {
  TNumber State = 0;
  TNumber Output = 0;
  bool operator==(const TStatePair&) const = default;
};

// Distinct (Mealy state, output) pairs; the index of a pair (1..Count) is the
// number of the Moore state that stands for it.
class TStatePairList {
 public:
  void ClearPairs();
  int FindPair(TNumber State, TNumber Output) const;
  int AddPair(TNumber State, TNumber Output);
  int GetPair(int Index, TNumber& State, TNumber& Output) const;
  int PairCount() const { return Count; }

  bool operator==(const TStatePairList&) const = default;

 private:
  std::array<TStatePair, MaxTableSize + 1> Pairs{};  // slots 1..33
  TNumber Count = 0;
};

// Collects the pairs in the documented order. -1 when more than 33 are needed.
int BuildStatePairs(const TMealyAutomaton& Source, TStatePairList& List);

// 0, or -1 when Source is unsized or needs more than 33 pairs; on -1 Target
// is left exactly as it was.
int MealyToMoore(const TMealyAutomaton& Source, TMooreAutomaton& Target);

// 0, or -1 when Source is unsized (Target untouched).
int MooreToMealy(const TMooreAutomaton& Source, TMealyAutomaton& Target);

}  // namespace kviral
