// The pair collection exactly as first written: every (state, output)
// combination is tested against the whole table, 33 x 34 scans at most. The
// model collects the same list in one scan; this is the reference it is
// compared with (tests) and measured against (benchmark).
#pragma once

#include "model/conversion.h"

namespace kviral::test {

inline int LiteralBuildStatePairs(const TMealyAutomaton& Source, TStatePairList& List) {
  List.ClearPairs();
  const int states = Source.GetStateCount();
  const int inputs = Source.GetInputCount();
  const int outputs = Source.GetOutputCount();
  auto next = [&](int q, int x) { return Source.NextState(TNumber(q), TNumber(x)); };
  auto out = [&](int q, int x) { return Source.Output(TNumber(q), TNumber(x)); };
  for (int s = 1; s <= states; ++s) {
    bool found = false;
    for (int o = 0; o <= outputs; ++o) {
      bool enters = false;
      for (int q = 1; q <= states; ++q) {
        for (int x = 1; x <= inputs; ++x) enters = enters || (next(q, x) == s && out(q, x) == o);
      }
      if (enters) {
        found = true;
        if (List.AddPair(TNumber(s), TNumber(o)) < 0) return -1;
      }
    }
    if (!found && List.AddPair(TNumber(s), 0) < 0) return -1;
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      if (next(q, x) == 0 && out(q, x) == 0 && List.AddPair(TNumber(q), 0) < 0) return -1;
    }
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      if (next(q, x) == 0 && out(q, x) != 0 && List.AddPair(TNumber(q), out(q, x)) < 0) return -1;
    }
  }
  return 0;
}

}  // namespace kviral::test
