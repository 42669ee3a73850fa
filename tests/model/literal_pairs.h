// The pair collection exactly as first written: every (state, output)
// combination is tested against the whole table, 33 x 34 scans at most. The
// model collects the same list in one scan; this is the reference it is
// compared with (tests) and measured against (benchmark).
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "model/conversion.h"

namespace kviral::test {

inline std::optional<std::vector<StatePair>> literalStatePairs(const MealyAutomaton& source) {
  const int states = source.stateCount();
  const int inputs = source.inputCount();
  const int outputs = source.outputCount();
  std::vector<StatePair> pairs;
  // False when a new pair would be the 34th; a pair already listed is fine.
  auto add = [&](int state, int output) {
    const StatePair pair{static_cast<Number>(state), static_cast<Number>(output)};
    if (std::find(pairs.begin(), pairs.end(), pair) != pairs.end()) return true;
    if (static_cast<int>(pairs.size()) >= MaxTableSize) return false;
    pairs.push_back(pair);
    return true;
  };
  auto next = [&](int q, int x) { return source.next(q, x); };
  auto out = [&](int q, int x) { return source.output(q, x); };

  for (int s = 1; s <= states; ++s) {
    bool found = false;
    for (int o = 0; o <= outputs; ++o) {
      bool enters = false;
      for (int q = 1; q <= states; ++q) {
        for (int x = 1; x <= inputs; ++x) enters = enters || (next(q, x) == s && out(q, x) == o);
      }
      if (enters) {
        found = true;
        if (!add(s, o)) return std::nullopt;
      }
    }
    if (!found && !add(s, 0)) return std::nullopt;
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      if (next(q, x) == 0 && out(q, x) == 0 && !add(q, 0)) return std::nullopt;
    }
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      if (next(q, x) == 0 && out(q, x) != 0 && !add(q, out(q, x))) return std::nullopt;
    }
  }
  return pairs;
}

}  // namespace kviral::test
