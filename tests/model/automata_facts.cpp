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

// The kind decides the file suffix and which automaton processing starts
// from; a mixed-up entry would save a Moore table as .mla.
constexpr bool kindAgreesWithFileNameAndEnteredAutomaton() {
  for (const AutomatonInfo& info : Automata) {
    // fileName is cliName + "." + the suffix of the kind.
    const std::string_view suffix = suffixOf(info.kind);
    if (info.fileName.size() != info.cliName.size() + 1 + suffix.size() ||
        !info.fileName.starts_with(info.cliName) || info.fileName[info.cliName.size()] != '.' ||
        !info.fileName.ends_with(suffix))
      return false;
    if (infoOf(enteredOf(info.kind)).kind != info.kind) return false;
  }
  return true;
}
static_assert(kindAgreesWithFileNameAndEnteredAutomaton());
static_assert(enteredOf(AutomatonKind::Mealy) == AutomatonId::Mealy);
static_assert(enteredOf(AutomatonKind::Moore) == AutomatonId::Moore);
static_assert(suffixOf(AutomatonKind::Mealy) == "mla");
static_assert(suffixOf(AutomatonKind::Moore) == "mra");

}  // namespace
}  // namespace kviral
