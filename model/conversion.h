// Mealy <-> Moore conversion.
#pragma once

#include <optional>
#include <vector>

#include "model/automaton.h"

namespace kviral {

// A Moore state made from a Mealy state and the output that enters it.
struct StatePair {
  Number state = 0;
  Number output = 0;
  bool operator==(const StatePair&) const = default;
};

// The distinct (state, output) pairs a Moore form needs, in the order that
// numbers its states: by Mealy state, then by entering output (0 first), a
// state nothing enters as (state, 0); then the pairs that cells without a
// next state need, input-major, those without output first. Nothing when
// more than MaxTableSize pairs are needed. O(S * I + S * O).
std::optional<std::vector<StatePair>> statePairs(const MealyAutomaton& source);

// The Moore automaton that answers every input word as the source does;
// nothing when the source is not sized or needs more than MaxTableSize
// states. O(S * I + pairs * I).
std::optional<MooreAutomaton> mealyToMoore(const MealyAutomaton& source);

// The Mealy automaton whose cells carry the Moore output of each step;
// nothing when the source is not sized. O(S * I).
std::optional<MealyAutomaton> mooreToMealy(const MooreAutomaton& source);

}  // namespace kviral
