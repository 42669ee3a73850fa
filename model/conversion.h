// Mealy <-> Moore conversion.
#pragma once

#include <cstdint>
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

// Why statePairs took a pair.
enum class PairSource : std::uint8_t {
  Entered,     // some transition enters the state with the output
  NotEntered,  // nothing enters the state: (state, 0)
  NoNextState  // a cell without next state stays and emits the output
};

// A pair as statePairs took it; for NoNextState, the input of the first
// cell that needed it.
struct TracedPair {
  StatePair pair;
  PairSource source = PairSource::Entered;
  Number input = 0;
  bool operator==(const TracedPair&) const = default;
};

// What a Mealy-to-Moore conversion did: pair k became Moore state k + 1.
struct MealyToMooreTrace {
  std::vector<TracedPair> pairs;
  // More than MaxTableSize pairs were needed: pairs holds those taken
  // before the one that did not fit, and no automaton was made.
  bool tooMany = false;
};

// What a Moore-to-Mealy conversion did with the cell (state, input): the
// next state it kept and the output it took over, the mark of `from`.
struct TakenOutput {
  Number next = 0;
  Number output = 0;
  Number from = 0;  // the state moved to, or the state itself where next is 0
  bool operator==(const TakenOutput&) const = default;
};

struct MooreToMealyTrace {
  Counts counts;
  std::vector<Number> marks;       // of the Moore states, by state - 1
  std::vector<TakenOutput> cells;  // row by state: (state - 1) * inputs + input - 1
};

// The distinct (state, output) pairs a Moore form needs, in the order that
// numbers its states: by Mealy state, then by entering output (0 first), a
// state nothing enters as (state, 0); then the pairs that cells without a
// next state need, input-major, those without output first. Nothing when
// more than MaxTableSize pairs are needed. O(S * I + S * O).
// With a trace, records each pair as it is taken.
std::optional<std::vector<StatePair>> statePairs(const MealyAutomaton& source,
                                                 MealyToMooreTrace* trace = nullptr);

// The Moore automaton that answers every input word as the source does;
// nothing when the source is not sized or needs more than MaxTableSize
// states. O(S * I + pairs * I).
std::optional<MooreAutomaton> mealyToMoore(const MealyAutomaton& source,
                                           MealyToMooreTrace* trace = nullptr);

// The Mealy automaton whose cells carry the Moore output of each step;
// nothing when the source is not sized. O(S * I).
std::optional<MealyAutomaton> mooreToMealy(const MooreAutomaton& source,
                                           MooreToMealyTrace* trace = nullptr);

}  // namespace kviral
