// What model/automata.h promises, checked while the tests are built: its
// table is constexpr, so a mixed-up entry fails the build instead of a test.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "model/automata.h"

namespace kviral {
namespace {

constexpr bool everyEntrySitsAtItsOwnIdAndInfoOfFindsIt() {
  for (std::size_t k = 0; k < AutomatonCount; ++k) {
    const auto id = static_cast<AutomatonId>(k);
    if (Automata[k].id != id || infoOf(id).id != id) return false;
  }
  return true;
}
static_assert(everyEntrySitsAtItsOwnIdAndInfoOfFindsIt());

constexpr bool automatonNamedRoundTripsEveryCliName() {
  for (const AutomatonInfo& info : Automata) {
    if (automatonNamed(info.cliName) != info.id) return false;
  }
  return true;
}
static_assert(automatonNamedRoundTripsEveryCliName());

// ... and knows no other name.
static_assert(!automatonNamed(""));
static_assert(!automatonNamed("Mealy"));
static_assert(!automatonNamed("min_mealy"));
static_assert(!automatonNamed("mealy "));
static_assert(!automatonNamed("minmoore"));
static_assert(!automatonNamed("min"));

// "Сохранить все" asks for each automaton once.
constexpr std::array<AutomatonId, AutomatonCount> SortedSaveAllOrder = [] {
  std::array<AutomatonId, AutomatonCount> sorted = SaveAllOrder;
  std::sort(sorted.begin(), sorted.end());
  return sorted;
}();
static_assert(SortedSaveAllOrder == std::array<AutomatonId, AutomatonCount>{
                                        AutomatonId::Mealy, AutomatonId::Moore,
                                        AutomatonId::MinMealy, AutomatonId::MinMoore});

// The kind decides which automaton processing starts from.
constexpr bool kindAgreesWithEnteredAutomaton() {
  for (const AutomatonInfo& info : Automata) {
    if (infoOf(enteredOf(info.kind)).kind != info.kind) return false;
  }
  return true;
}
static_assert(kindAgreesWithEnteredAutomaton());
static_assert(enteredOf(AutomatonKind::Mealy) == AutomatonId::Mealy);
static_assert(enteredOf(AutomatonKind::Moore) == AutomatonId::Moore);

}  // namespace
}  // namespace kviral
