#include "model/conversion.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/literal_pairs.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::LiteralBuildStatePairs;
using test::MakeMealy;
using test::MakeMoore;
using test::MarksOf;
using test::RowsOf;

std::vector<TStatePair> PairsOf(const TStatePairList& List) {
  std::vector<TStatePair> pairs;
  for (int k = 1; k <= List.PairCount(); ++k) {
    TStatePair p;
    EXPECT_EQ(List.GetPair(k, p.State, p.Output), 0);
    pairs.push_back(p);
  }
  return pairs;
}

// --- TStatePairList -------------------------------------------------------------

TEST(StatePairListTest, KeepsDistinctPairsInOrderUpToThirtyThree) {
  TStatePairList list;
  list.ClearPairs();
  EXPECT_EQ(list.AddPair(2, 1), 1);
  EXPECT_EQ(list.AddPair(1, 0), 2);
  EXPECT_EQ(list.AddPair(2, 1), 1);  // already there: nothing added
  EXPECT_EQ(list.PairCount(), 2);
  EXPECT_EQ(list.FindPair(1, 0), 2);
  EXPECT_EQ(list.FindPair(1, 1), -1);

  for (int k = 3; k <= MaxTableSize; ++k) ASSERT_EQ(list.AddPair(TNumber(k), 5), k);
  const TStatePairList full = list;
  EXPECT_EQ(list.AddPair(1, 1), -1);
  EXPECT_EQ(list, full);
  EXPECT_EQ(list.AddPair(2, 1), 1);  // finding still works when full

  TNumber state = 7, output = 7;
  EXPECT_EQ(list.GetPair(0, state, output), -1);
  EXPECT_EQ(list.GetPair(34, state, output), -1);
  EXPECT_EQ(state, 7);
  EXPECT_EQ(output, 7);
  EXPECT_EQ(list.GetPair(33, state, output), 0);
  EXPECT_EQ(state, 33);
  EXPECT_EQ(output, 5);

  list.ClearPairs();
  EXPECT_EQ(list.PairCount(), 0);
  EXPECT_EQ(list, TStatePairList{});
}

// --- Worked example -------------------------------------------------------------

const TMealyAutomaton& ExampleMealy() {
  static const TMealyAutomaton a = MakeMealy(2, {
                                                    {{2, 1}, {3, 2}},
                                                    {{2, 2}, {1, 1}},
                                                    {{0, 0}, {1, 1}},
                                                });
  return a;
}

TEST(ConversionTest, WorkedExampleMealyToMoore) {
  TStatePairList list;
  ASSERT_EQ(BuildStatePairs(ExampleMealy(), list), 0);
  EXPECT_EQ(PairsOf(list), (std::vector<TStatePair>{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}}));

  TMealyAutomaton source = ExampleMealy();
  source.Output(9, 9);  // Status -1: reading the cells leaves 0
  TMooreAutomaton moore;
  ASSERT_EQ(MealyToMoore(source, moore), 0);
  EXPECT_EQ(source.GetStatus(), 0);
  EXPECT_EQ(moore.GetStatus(), 0);
  EXPECT_EQ(moore.GetInputCount(), 2);
  EXPECT_EQ(moore.GetOutputCount(), 2);
  EXPECT_EQ(MarksOf(moore), (std::vector<int>{1, 1, 2, 2, 0}));
  EXPECT_EQ(RowsOf(moore), (test::TMooreRows{{2, 4}, {3, 1}, {3, 1}, {5, 1}, {0, 1}}));
}

TEST(ConversionTest, WorkedExampleBackToMealy) {
  TMooreAutomaton moore;
  ASSERT_EQ(MealyToMoore(ExampleMealy(), moore), 0);
  moore.Output(9, 9);
  TMealyAutomaton mealy;
  ASSERT_EQ(MooreToMealy(moore, mealy), 0);
  EXPECT_EQ(moore.GetStatus(), 0);
  EXPECT_EQ(mealy.GetStatus(), 0);
  EXPECT_EQ(mealy.GetOutputCount(), 2);
  EXPECT_EQ(RowsOf(mealy), (test::TMealyRows{{{2, 1}, {4, 2}},
                                             {{3, 2}, {1, 1}},
                                             {{3, 2}, {1, 1}},
                                             {{5, 0}, {1, 1}},
                                             {{0, 0}, {1, 1}}}));
}

// --- Edge cases -------------------------------------------------------------------

struct MealyToMooreCase {
  const char* name;
  int outputs;
  test::TMealyRows mealy;
  std::vector<TStatePair> pairs;
  std::vector<int> marks;
  test::TMooreRows moore;
};

class MealyToMooreTest : public ::testing::TestWithParam<MealyToMooreCase> {};

TEST_P(MealyToMooreTest, NumbersAndWiresTheMooreStates) {
  const MealyToMooreCase& c = GetParam();
  const TMealyAutomaton mealy = MakeMealy(c.outputs, c.mealy);
  TStatePairList list;
  ASSERT_EQ(BuildStatePairs(mealy, list), 0);
  EXPECT_EQ(PairsOf(list), c.pairs);
  TMooreAutomaton moore;
  ASSERT_EQ(MealyToMoore(mealy, moore), 0);
  EXPECT_EQ(moore.GetStatus(), 0);
  EXPECT_EQ(MarksOf(moore), c.marks);
  EXPECT_EQ(RowsOf(moore), c.moore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MealyToMooreTest,
    ::testing::Values(MealyToMooreCase{"DefaultAtStart", 1, {{{0, 0}}}, {{1, 0}}, {0}, {{0}}},
                      // State 2 is entered by nothing: one state with mark 0, in its place.
                      MealyToMooreCase{"UnenteredState",
                                       1,
                                       {{{3, 1}}, {{1, 1}}, {{3, 1}}},
                                       {{1, 1}, {2, 0}, {3, 1}},
                                       {1, 0, 1},
                                       {{3}, {1}, {3}}},
                      // State 2 is entered with 2, 1 and 0: (2, 0), (2, 1), (2, 2) in this order.
                      MealyToMooreCase{"EnteredWithSeveralOutputs",
                                       2,
                                       {{{2, 2}, {2, 1}}, {{1, 1}, {2, 0}}},
                                       {{1, 1}, {2, 0}, {2, 1}, {2, 2}},
                                       {1, 0, 1, 2},
                                       {{4, 3}, {1, 0}, {1, 2}, {1, 2}}},
                      // A defined self-loop with output 0 vanishes from (q, 0) and leads the
                      // other Moore states of q to (q, 0).
                      MealyToMooreCase{"SelfLoopWithoutOutput",
                                       1,
                                       {{{2, 1}, {1, 1}}, {{2, 0}, {1, 1}}},
                                       {{1, 1}, {2, 0}, {2, 1}},
                                       {1, 0, 1},
                                       {{3, 1}, {0, 1}, {2, 1}}},
                      // Output 3 without next state: pair (1, 3) comes last; that Moore state
                      // has an undefined transition there and state 1's other Moore state
                      // leads to it.
                      MealyToMooreCase{"OutputWithoutNextState",
                                       3,
                                       {{{0, 3}, {1, 1}}},
                                       {{1, 1}, {1, 3}},
                                       {1, 3},
                                       {{2, 1}, {0, 1}}},
                      // A defined self-loop with an output stays explicit.
                      MealyToMooreCase{"SelfLoopWithOutput", 2, {{{1, 2}}}, {{1, 2}}, {2}, {{1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConversionTest, MooreMarkWithUndefinedTransitionMovesOntoTheCell) {
  const TMooreAutomaton moore = MakeMoore(2, {2, 1}, {{0, 2}, {1, 0}});
  TMealyAutomaton mealy;
  ASSERT_EQ(MooreToMealy(moore, mealy), 0);
  EXPECT_EQ(RowsOf(mealy), (test::TMealyRows{{{0, 2}, {2, 1}}, {{1, 2}, {0, 1}}}));
}

// Seventeen states, each entered with outputs 1 and 2.
TMealyAutomaton ThirtyFourPairs() {
  test::TMealyRows rows(17);
  for (int q = 1; q <= 17; ++q) {
    const TNumber next = TNumber(q % 17 + 1);
    rows[q - 1] = {{next, 1}, {next, 2}};
  }
  return MakeMealy(2, rows);
}

TEST(ConversionTest, ThirtyFourPairsFailAndLeaveTheTargetAsItWas) {
  TStatePairList list;
  EXPECT_EQ(BuildStatePairs(ThirtyFourPairs(), list), -1);
  EXPECT_EQ(list.PairCount(), 33);  // nothing beyond the 33rd is stored

  TMooreAutomaton target = MakeMoore(2, {2, 1}, {{2}, {1}});
  target.Output(5, 0);  // a Status of -1 must survive too
  const TMooreAutomaton before = target;
  EXPECT_EQ(MealyToMoore(ThirtyFourPairs(), target), -1);
  EXPECT_EQ(target.GetStateCount(), before.GetStateCount());
  EXPECT_EQ(target.GetStatus(), -1);
  EXPECT_EQ(target.GetOutputs(), before.GetOutputs());
  EXPECT_EQ(target.GetTransitions(), before.GetTransitions());
}

TEST(ConversionTest, UnsizedSourceFailsAndLeavesTheTargetAsItWas) {
  TMooreAutomaton moore = MakeMoore(2, {2, 1}, {{2}, {1}});
  EXPECT_EQ(MealyToMoore(TMealyAutomaton{}, moore), -1);
  EXPECT_EQ(MarksOf(moore), (std::vector<int>{2, 1}));

  TMealyAutomaton mealy = ExampleMealy();
  EXPECT_EQ(MooreToMealy(TMooreAutomaton{}, mealy), -1);
  EXPECT_EQ(mealy.GetCells(), ExampleMealy().GetCells());
}

TEST(ConversionTest, ConversionReplacesWhateverTheTargetHeld) {
  TMooreAutomaton moore = MakeMoore(2, {2, 1, 2, 1}, {{2}, {1}, {4}, {3}});
  ASSERT_EQ(MealyToMoore(MakeMealy(1, {{{0, 0}}}), moore), 0);
  EXPECT_EQ(moore.GetStateCount(), 1);
  EXPECT_EQ(moore.GetOutputs(), TMooreOutputs{});
  EXPECT_EQ(moore.GetTransitions(), TMooreTransitions{});
}

// A lowered count keeps the cells stored under the larger size (here next
// state 3 and output 3 in a 2-state, 2-output automaton). No pair stands for
// such a cell, so its Moore transitions stay undefined; nothing is read or
// written out of place.
TEST(ConversionTest, CellStoredUnderALargerSizeLeavesItsMooreTransitionUndefined) {
  TMealyAutomaton mealy;
  TNumber s = 3, i = 1, o = 3;
  mealy.SetSize(s, i, o);
  ASSERT_EQ(mealy.SetCell(2, 1, 3, 3), 0);
  s = 2, o = 2;
  mealy.SetSize(s, i, o);
  ASSERT_EQ(mealy.SetCell(1, 1, 2, 1), 0);
  TMooreAutomaton moore;
  ASSERT_EQ(MealyToMoore(mealy, moore), 0);
  EXPECT_EQ(MarksOf(moore), (std::vector<int>{0, 1}));
  EXPECT_EQ(RowsOf(moore), (test::TMooreRows{{2}, {0}}));
}

// --- One scan against the literal collection -------------------------------------

TEST(BuildStatePairsTest, OneScanGivesTheLiteralListOnRandomTables) {
  std::mt19937 rng(20240611);
  int overflowing = 0;
  for (int round = 0; round < 3000; ++round) {
    const bool full = round % 10 == 0;
    const int states = full ? 33 : test::Uniform(rng, 1, 33);
    const int inputs = full ? 33 : test::Uniform(rng, 1, 33);
    const int outputs = full ? 33 : test::Uniform(rng, 1, 33);
    const double undefined = full ? 0.0 : test::Uniform(rng, 0, 10) / 10.0;
    // Few outputs and states keep many tables below 33 pairs.
    TMealyAutomaton a =
        round % 3 == 0 ? test::RandomMealy(rng, states, inputs, outputs, undefined)
                       : test::RandomMealy(rng, test::Uniform(rng, 1, 12), test::Uniform(rng, 1, 5),
                                           test::Uniform(rng, 1, 4), undefined);
    TStatePairList fast, literal;
    a.Output(0, 0);
    const int fastResult = BuildStatePairs(a, fast);
    const int fastStatus = a.GetStatus();
    a.Output(0, 0);
    ASSERT_EQ(fastResult, LiteralBuildStatePairs(a, literal)) << "round " << round;
    ASSERT_EQ(fastStatus, a.GetStatus());
    ASSERT_EQ(fast, literal) << "round " << round;
    // Moore state 1 always stands for Mealy state 1.
    if (fast.PairCount() > 0) {
      TNumber state = 0, output = 0;
      fast.GetPair(1, state, output);
      ASSERT_EQ(state, 1);
    }
    overflowing += fastResult < 0;
  }
  // Both outcomes must have been exercised.
  EXPECT_GT(overflowing, 100);
  EXPECT_LT(overflowing, 2900);
}

}  // namespace
}  // namespace kviral
