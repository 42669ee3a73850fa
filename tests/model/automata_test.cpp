/*
 * Checks the automaton registry against itself. Each entry of Automata must sit at the index equal
 * to its id, and infoOf must return that entry. automatonNamed must map each cliName back to its
 * id. SaveAllOrder must be a permutation of the four ids, and enteredOf must pick, for each kind,
 * an automaton of that same kind.
 */
#include "model/automata.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace kviral {
namespace {

TEST(AutomataTest, EveryEntrySitsAtItsOwnIdAndInfoOfFindsIt) {
  for (std::size_t k = 0; k < AutomatonCount; ++k) {
    const AutomatonId id = static_cast<AutomatonId>(k);
    EXPECT_EQ(Automata[k].id, id) << k;
    EXPECT_EQ(infoOf(id).id, id) << k;
  }
}

TEST(AutomataTest, AutomatonNamedRoundTripsEveryCliNameAndKnowsNoOther) {
  for (const AutomatonInfo& info : Automata) {
    EXPECT_EQ(automatonNamed(info.cliName), info.id) << info.cliName;
  }
  // Wrong case, a trailing space and partial names all miss, so name matching is exact.
  for (const std::string_view unknown : {"", "Mealy", "min_mealy", "mealy ", "minmoore", "min"}) {
    EXPECT_EQ(automatonNamed(unknown), std::nullopt) << '"' << unknown << '"';
  }
}

TEST(AutomataTest, SaveAllOrderNamesEachAutomatonOnce) {
  std::array<AutomatonId, AutomatonCount> sorted = SaveAllOrder;
  std::sort(sorted.begin(), sorted.end());
  // Sorting first makes the check independent of order. It asserts only that each id appears
  // exactly once, with ids ordering as Mealy, Moore, MinMealy, MinMoore.
  EXPECT_EQ(sorted, (std::array<AutomatonId, AutomatonCount>{AutomatonId::Mealy, AutomatonId::Moore,
                                                             AutomatonId::MinMealy,
                                                             AutomatonId::MinMoore}));
}

// The kind decides which automaton processing starts from.
TEST(AutomataTest, KindAgreesWithEnteredAutomaton) {
  for (const AutomatonInfo& info : Automata) {
    SCOPED_TRACE(std::string(info.cliName));
    EXPECT_EQ(infoOf(enteredOf(info.kind)).kind, info.kind);
  }
  EXPECT_EQ(enteredOf(AutomatonKind::Mealy), AutomatonId::Mealy);
  EXPECT_EQ(enteredOf(AutomatonKind::Moore), AutomatonId::Moore);
}

}  // namespace
}  // namespace kviral
