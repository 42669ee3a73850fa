#include "model/workspace.h"

#include <gtest/gtest.h>

#include "model/conversion.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::MakeMealy;
using test::MakeMoore;
using test::MarksOf;
using test::RowsOf;

TEST(WorkspaceTest, AtStartAllFourAreBuiltFromTheDefaultMealy) {
  const TWorkspace w = TWorkspace::AtStart();
  EXPECT_EQ(RowsOf(w.Mealy), (test::TMealyRows{{{0, 0}}}));
  EXPECT_EQ(w.Mealy.GetOutputCount(), 1);
  EXPECT_EQ(MarksOf(w.Moore), std::vector<int>{0});
  EXPECT_EQ(RowsOf(w.Moore), (test::TMooreRows{{0}}));
  EXPECT_EQ(RowsOf(w.MinMealy), (test::TMealyRows{{{1, 0}}}));
  EXPECT_EQ(MarksOf(w.MinMoore), std::vector<int>{0});
  EXPECT_EQ(RowsOf(w.MinMoore), (test::TMooreRows{{1}}));
  for (const TAutomaton* a :
       {static_cast<const TAutomaton*>(&w.Mealy), static_cast<const TAutomaton*>(&w.Moore),
        static_cast<const TAutomaton*>(&w.MinMealy), static_cast<const TAutomaton*>(&w.MinMoore)}) {
    EXPECT_TRUE(a->IsSized());
    EXPECT_EQ(a->GetInputCount(), 1);
    EXPECT_EQ(a->GetOutputCount(), 1);
  }
}

// A Mealy automaton whose Moore form has more states than it: 3 against 5.
TMealyAutomaton ExampleMealy() {
  return MakeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}});
}

TEST(WorkspaceTest, MealyToMooreReplacesTheMooreSideAndMinimisesBeforeConverting) {
  TWorkspace w;
  w.Mealy = ExampleMealy();
  w.Moore = MakeMoore(1, {1, 1, 1, 1, 1, 1, 1}, {{7}, {1}, {2}, {3}, {4}, {5}, {6}});
  EXPECT_TRUE(w.ProcessAutomatons(TDirection::MealyToMoore).AllBuilt());

  TMooreAutomaton expectedMoore;
  ASSERT_EQ(MealyToMoore(w.Mealy, expectedMoore), 0);
  EXPECT_EQ(RowsOf(w.Moore), RowsOf(expectedMoore));
  EXPECT_EQ(MarksOf(w.Moore), MarksOf(expectedMoore));

  TMealyAutomaton expectedMinMealy = w.Mealy;
  expectedMinMealy.Minimize();
  EXPECT_EQ(RowsOf(w.MinMealy), RowsOf(expectedMinMealy));
  EXPECT_EQ(w.MinMealy.GetStateCount(), 3);
  EXPECT_EQ(w.MinMoore.GetStateCount(), 5);  // one state per (state, entering output)
}

TEST(WorkspaceTest, MooreToMealyReplacesTheMealySide) {
  TWorkspace w;
  w.Moore = MakeMoore(2, {2, 1}, {{0, 2}, {1, 0}});
  w.Mealy = ExampleMealy();
  EXPECT_TRUE(w.ProcessAutomatons(TDirection::MooreToMealy).AllBuilt());
  EXPECT_EQ(RowsOf(w.Mealy), (test::TMealyRows{{{0, 2}, {2, 1}}, {{1, 2}, {0, 1}}}));
  EXPECT_EQ(RowsOf(w.MinMoore), (test::TMooreRows{{1, 2}, {1, 2}}));
  // The two Moore states differ only in their own marks, which a Mealy
  // automaton cannot see: they merge.
  EXPECT_EQ(RowsOf(w.MinMealy), (test::TMealyRows{{{1, 2}, {1, 1}}}));
}

TEST(WorkspaceTest, ProcessingTwiceGivesTheSameFourAutomata) {
  for (TDirection d : {TDirection::MealyToMoore, TDirection::MooreToMealy}) {
    TWorkspace w;
    w.Mealy = ExampleMealy();
    w.Moore = MakeMoore(2, {2, 1, 0}, {{0, 2}, {3, 0}, {1, 3}});
    w.ProcessAutomatons(d);
    const TWorkspace first = w;
    w.ProcessAutomatons(d);
    EXPECT_EQ(w.Mealy.GetCells(), first.Mealy.GetCells());
    EXPECT_EQ(w.MinMealy.GetCells(), first.MinMealy.GetCells());
    EXPECT_EQ(w.Moore.GetTransitions(), first.Moore.GetTransitions());
    EXPECT_EQ(w.Moore.GetOutputs(), first.Moore.GetOutputs());
    EXPECT_EQ(w.MinMoore.GetTransitions(), first.MinMoore.GetTransitions());
    EXPECT_EQ(w.MinMoore.GetOutputs(), first.MinMoore.GetOutputs());
    EXPECT_EQ(w.MinMealy.GetStateCount(), first.MinMealy.GetStateCount());
    EXPECT_EQ(w.MinMoore.GetStateCount(), first.MinMoore.GetStateCount());
  }
}

// --- Failed conversions --------------------------------------------------------------

// Seventeen states, each entered with outputs 1 and 2: 34 pairs. When
// Distinct, state 17 answers differently on input 1, so no two states are
// equivalent and the minimised automaton needs 34 pairs as well.
TMealyAutomaton SeventeenStates(bool Distinct) {
  test::TMealyRows rows(17);
  for (int q = 1; q <= 17; ++q) {
    const TNumber next = TNumber(q % 17 + 1);
    const bool odd = Distinct && q == 17;
    rows[q - 1] = {{next, TNumber(odd ? 2 : 1)}, {next, TNumber(odd ? 1 : 2)}};
  }
  return MakeMealy(2, rows);
}

struct FailureCase {
  const char* name;
  TDirection direction;
  void (*enter)(TWorkspace&);
  std::array<bool, 4> failed;      // Mealy, Moore, MinMealy, MinMoore
  std::array<int, 4> stateCounts;  // 0: emptied
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class WorkspaceFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WorkspaceFailureTest, FailedTargetsAreEmptiedAndReportedTheRestBuilt) {
  const FailureCase& c = GetParam();
  TWorkspace w = TWorkspace::AtStart();  // every automaton holds something
  c.enter(w);
  const TProcessResult result = w.ProcessAutomatons(c.direction);
  const std::array<const TAutomaton*, 4> all = {&w.Mealy, &w.Moore, &w.MinMealy, &w.MinMoore};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(result.HasFailed(static_cast<TAutomatonId>(k)), c.failed[k]);
    EXPECT_EQ(all[k]->GetStateCount(), c.stateCounts[k]);
    EXPECT_EQ(all[k]->IsSized(), c.stateCounts[k] != 0);
  }
  EXPECT_FALSE(result.AllBuilt());
  if (c.failed[1]) {
    EXPECT_EQ(w.Moore.GetOutputs(), TMooreOutputs{});
    EXPECT_EQ(w.Moore.GetTransitions(), TMooreTransitions{});
  }
  if (c.failed[2]) {
    EXPECT_EQ(w.MinMealy.GetCells(), TMealyCells{});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkspaceFailureTest,
                         ::testing::Values(
                             // All seventeen states are equivalent: the minimised one converts.
                             FailureCase{"MooreNeedsTooManyStates",
                                         TDirection::MealyToMoore,
                                         [](TWorkspace& w) { w.Mealy = SeventeenStates(false); },
                                         {false, true, false, false},
                                         {17, 0, 1, 2}},
                             FailureCase{"BothMooreNeedTooManyStates",
                                         TDirection::MealyToMoore,
                                         [](TWorkspace& w) { w.Mealy = SeventeenStates(true); },
                                         {false, true, false, true},
                                         {17, 0, 17, 0}},
                             FailureCase{"UnsizedMealy",
                                         TDirection::MealyToMoore,
                                         [](TWorkspace& w) { w.Mealy.Init(); },
                                         {false, true, false, true},
                                         {0, 0, 0, 0}},
                             FailureCase{"UnsizedMoore",
                                         TDirection::MooreToMealy,
                                         [](TWorkspace& w) { w.Moore.Init(); },
                                         {true, false, true, false},
                                         {0, 0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace kviral
