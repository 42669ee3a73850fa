#include "model/conversion.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/literal_pairs.h"
#include "tests/model/model_builders.h"

namespace kviral {

void PrintTo(const StatePair& pair, std::ostream* out) {
  *out << "(" << int(pair.state) << "," << int(pair.output) << ")";
}

namespace {

using test::makeMealy;
using test::makeMoore;
using test::marksOf;
using test::rowsOf;

using Pairs = std::vector<StatePair>;

// --- Worked example -------------------------------------------------------------

const MealyAutomaton& exampleMealy() {
  static const MealyAutomaton a = makeMealy(2, {
                                                   {{2, 1}, {3, 2}},
                                                   {{2, 2}, {1, 1}},
                                                   {{0, 0}, {1, 1}},
                                               });
  return a;
}

TEST(ConversionTest, WorkedExampleMealyToMoore) {
  EXPECT_EQ(statePairs(exampleMealy()), (Pairs{{1, 1}, {2, 1}, {2, 2}, {3, 2}, {3, 0}}));

  const std::optional<MooreAutomaton> moore = mealyToMoore(exampleMealy());
  ASSERT_TRUE(moore);
  EXPECT_EQ(moore->counts(), (Counts{5, 2, 2}));
  EXPECT_EQ(marksOf(*moore), (std::vector<int>{1, 1, 2, 2, 0}));
  EXPECT_EQ(rowsOf(*moore), (test::MooreRows{{2, 4}, {3, 1}, {3, 1}, {5, 1}, {0, 1}}));
}

TEST(ConversionTest, WorkedExampleBackToMealy) {
  const std::optional<MooreAutomaton> moore = mealyToMoore(exampleMealy());
  ASSERT_TRUE(moore);
  const std::optional<MealyAutomaton> mealy = mooreToMealy(*moore);
  ASSERT_TRUE(mealy);
  EXPECT_EQ(mealy->counts(), (Counts{5, 2, 2}));
  EXPECT_EQ(rowsOf(*mealy), (test::MealyRows{{{2, 1}, {4, 2}},
                                             {{3, 2}, {1, 1}},
                                             {{3, 2}, {1, 1}},
                                             {{5, 0}, {1, 1}},
                                             {{0, 0}, {1, 1}}}));
}

// --- Edge cases -------------------------------------------------------------------

struct MealyToMooreCase {
  const char* name;
  int outputs;
  test::MealyRows mealy;
  Pairs pairs;
  std::vector<int> marks;
  test::MooreRows moore;
};

void PrintTo(const MealyToMooreCase& c, std::ostream* os) {
  *os << c.name;
}

class MealyToMooreTest : public ::testing::TestWithParam<MealyToMooreCase> {};

TEST_P(MealyToMooreTest, NumbersAndWiresTheMooreStates) {
  const MealyToMooreCase& c = GetParam();
  const MealyAutomaton mealy = makeMealy(c.outputs, c.mealy);
  EXPECT_EQ(statePairs(mealy), c.pairs);
  const std::optional<MooreAutomaton> moore = mealyToMoore(mealy);
  ASSERT_TRUE(moore);
  EXPECT_EQ(moore->inputCount(), mealy.inputCount());
  EXPECT_EQ(moore->outputCount(), c.outputs);
  EXPECT_EQ(marksOf(*moore), c.marks);
  EXPECT_EQ(rowsOf(*moore), c.moore);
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
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ConversionTest, MooreMarkWithUndefinedTransitionMovesOntoTheCell) {
  const std::optional<MealyAutomaton> mealy = mooreToMealy(makeMoore(2, {2, 1}, {{0, 2}, {1, 0}}));
  ASSERT_TRUE(mealy);
  EXPECT_EQ(mealy->counts(), (Counts{2, 2, 2}));
  EXPECT_EQ(rowsOf(*mealy), (test::MealyRows{{{0, 2}, {2, 1}}, {{1, 2}, {0, 1}}}));
}

TEST(ConversionTest, AsManyPairsAsTheLimitFitAndOneMoreFails) {
  const std::size_t limit = MaxTableSize;
  // 15 states entered with 17 outputs each and 85 with 3: 255 pairs.
  for (const auto& [states, outputs] : {std::pair{MaxTableSize, 1}, {15, 17}, {85, 3}}) {
    const MealyAutomaton fits = test::cycleEnteredWith(states, outputs);
    const std::optional<Pairs> pairs = statePairs(fits);
    ASSERT_TRUE(pairs) << states;
    EXPECT_EQ(pairs->size(), limit);
    const std::optional<MooreAutomaton> moore = mealyToMoore(fits);
    ASSERT_TRUE(moore);
    EXPECT_EQ(moore->counts(), (Counts{MaxTableSize, outputs, outputs}));
  }

  // 128 states each entered with outputs 1 and 2, and 16 with 16: 256 pairs.
  for (const auto& [states, outputs] : {std::pair{128, 2}, {16, 16}}) {
    const MealyAutomaton overflows = test::cycleEnteredWith(states, outputs);
    EXPECT_EQ(statePairs(overflows), std::nullopt) << states;
    EXPECT_EQ(mealyToMoore(overflows), std::nullopt);
  }
  // A cell without next state needs the pair (state, its output): with
  // output 1 that pair is listed already, with 0 it is one more.
  test::MealyRows rows = rowsOf(test::cycleEnteredWith(MaxTableSize, 1));
  for (auto& row : rows) row.push_back(row[0]);
  rows[6][1] = {0, 1};
  EXPECT_EQ(statePairs(makeMealy(1, rows)).value_or(Pairs{}).size(), limit);
  rows[6][1] = {0, 0};
  EXPECT_EQ(statePairs(makeMealy(1, rows)), std::nullopt);
}

TEST(ConversionTest, NotSizedSourceGivesNothing) {
  EXPECT_EQ(mealyToMoore(MealyAutomaton{}), std::nullopt);
  EXPECT_EQ(mooreToMealy(MooreAutomaton{}), std::nullopt);
}

// --- One scan against the literal collection -------------------------------------

TEST(StatePairsTest, OneScanGivesTheLiteralListOnRandomTables) {
  std::mt19937 rng(20240611);
  int overflowing = 0;
  for (int round = 0; round < 3000; ++round) {
    const bool full = round % 10 == 0;
    const int states = full ? 33 : test::uniform(rng, 1, 33);
    const int inputs = full ? 33 : test::uniform(rng, 1, 33);
    const int outputs = full ? 33 : test::uniform(rng, 1, 33);
    const double undefined = full ? 0.0 : test::uniform(rng, 0, 10) / 10.0;
    // Few outputs and states keep many tables below 33 pairs.
    const MealyAutomaton a =
        round % 3 == 0 ? test::randomMealy(rng, states, inputs, outputs, undefined)
                       : test::randomMealy(rng, test::uniform(rng, 1, 12), test::uniform(rng, 1, 5),
                                           test::uniform(rng, 1, 4), undefined);
    const std::optional<Pairs> fast = statePairs(a);
    ASSERT_EQ(fast, test::literalStatePairs(a)) << "round " << round;
    const std::optional<MooreAutomaton> moore = mealyToMoore(a);
    ASSERT_EQ(moore.has_value(), fast.has_value()) << "round " << round;
    if (!fast) {
      ++overflowing;
      continue;
    }
    // Moore state k stands for pair k: state 1 for Mealy state 1, and the
    // mark is the pair's output.
    ASSERT_EQ(fast->front().state, 1);
    ASSERT_EQ(moore->stateCount(), static_cast<int>(fast->size()));
    for (int k = 1; k <= moore->stateCount(); ++k) {
      ASSERT_EQ(moore->mark(k), (*fast)[k - 1].output) << "round " << round;
    }
  }
  // Both outcomes must have been exercised.
  EXPECT_GT(overflowing, 100);
  EXPECT_LT(overflowing, 2900);
}

}  // namespace
}  // namespace kviral
