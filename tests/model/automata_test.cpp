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
  for (const std::string_view unknown : {"", "Mealy", "min_mealy", "mealy ", "minmoore", "min"}) {
    EXPECT_EQ(automatonNamed(unknown), std::nullopt) << '"' << unknown << '"';
  }
}

TEST(AutomataTest, SaveAllOrderNamesEachAutomatonOnce) {
  std::array<AutomatonId, AutomatonCount> sorted = SaveAllOrder;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::array<AutomatonId, AutomatonCount>{AutomatonId::Mealy, AutomatonId::Moore,
                                                             AutomatonId::MinMealy,
                                                             AutomatonId::MinMoore}));
}

// The kind decides the file suffix and which automaton processing starts
// from; a mixed-up entry would save a Moore table as .mla.
TEST(AutomataTest, KindAgreesWithFileNameAndEnteredAutomaton) {
  for (const AutomatonInfo& info : Automata) {
    SCOPED_TRACE(std::string(info.cliName));
    EXPECT_EQ(info.fileName, std::string(info.cliName) + "." + std::string(suffixOf(info.kind)));
    EXPECT_EQ(infoOf(enteredOf(info.kind)).kind, info.kind);
  }
  EXPECT_EQ(enteredOf(AutomatonKind::Mealy), AutomatonId::Mealy);
  EXPECT_EQ(enteredOf(AutomatonKind::Moore), AutomatonId::Moore);
  EXPECT_EQ(suffixOf(AutomatonKind::Mealy), "mla");
  EXPECT_EQ(suffixOf(AutomatonKind::Moore), "mra");
}

}  // namespace
}  // namespace kviral
