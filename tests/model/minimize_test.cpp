#include "model/minimize.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/model_builders.h"
#include "tests/model/reference_minimize.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;
using test::marksOf;
using test::rowsOf;

// --- Worked examples ------------------------------------------------------------

const test::MealyRows ExampleMealy = {
    {{2, 1}, {3, 1}}, {{4, 2}, {1, 1}}, {{4, 2}, {1, 1}}, {{4, 1}, {0, 2}}, {{1, 1}, {2, 2}},
};

std::vector<int> row(const test::PartitionTable& table, int row) {
  return std::vector<int>(&table.rows[row][1], &table.rows[row][6]);
}

// The first two passes of the reference loop on the worked example, as
// worked by hand.
TEST(MinimizeTest, WorkedExampleMealyFirstPass) {
  test::PartitionTable table{};
  const MealyAutomaton a = makeMealy(2, ExampleMealy);
  for (int q = 1; q <= 5; ++q) {
    table.classOf(q) = 1;
    for (int x = 1; x <= 2; ++x) table.signature(x, q) = a.output(q, x);
  }
  int classes = 1;
  test::refinePartition(table, classes, 5, 2);
  EXPECT_EQ(classes, 3);
  EXPECT_EQ(row(table, 0), (std::vector<int>{1, 2, 2, 3, 3}));

  for (int q = 1; q <= 5; ++q) {
    for (int x = 1; x <= 2; ++x) {
      const Number next = a.next(q, x);
      table.signature(x, q) = next != 0 ? next : Number(q);
    }
  }
  test::mapSignaturesToClasses(table, 5, 2);
  EXPECT_EQ(row(table, 1), (std::vector<int>{2, 3, 3, 3, 1}));
  EXPECT_EQ(row(table, 2), (std::vector<int>{2, 1, 1, 3, 2}));

  // Pass 2 splits class 3: state 4 keeps it, state 5 becomes class 4.
  test::refinePartition(table, classes, 5, 2);
  EXPECT_EQ(classes, 4);
  EXPECT_EQ(row(table, 0), (std::vector<int>{1, 2, 2, 3, 4}));
}

TEST(MinimizeTest, WorkedExampleMealy) {
  const MealyAutomaton a = minimize(makeMealy(2, ExampleMealy));
  EXPECT_EQ(a.counts(), (Counts{3, 2, 2}));
  EXPECT_EQ(rowsOf(a), (test::MealyRows{{{2, 1}, {2, 1}}, {{3, 2}, {1, 1}}, {{3, 1}, {3, 2}}}));
}

TEST(MinimizeTest, WorkedExampleMoore) {
  const MooreAutomaton a =
      minimize(makeMoore(2, {1, 2, 2, 1, 0}, {{2, 3}, {4, 1}, {4, 1}, {4, 0}, {1, 5}}));
  EXPECT_EQ(a.counts(), (Counts{3, 2, 2}));
  EXPECT_EQ(marksOf(a), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(rowsOf(a), (test::MooreRows{{3, 3}, {2, 2}, {2, 1}}));
}

// --- Edge cases ----------------------------------------------------------------------

struct MealyCase {
  const char* name;
  int outputs;
  test::MealyRows rows, expected;
};

void PrintTo(const MealyCase& c, std::ostream* os) {
  *os << c.name;
}

class MealyMinimizeTest : public ::testing::TestWithParam<MealyCase> {};

TEST_P(MealyMinimizeTest, GivesTheExpectedTable) {
  const MealyCase& c = GetParam();
  const MealyAutomaton a = minimize(makeMealy(c.outputs, c.rows));
  EXPECT_EQ(a.inputCount(), static_cast<int>(c.rows[0].size()));
  EXPECT_EQ(a.outputCount(), c.outputs);
  EXPECT_EQ(rowsOf(a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MealyMinimizeTest,
    ::testing::Values(
        MealyCase{"OneUndefinedCellBecomesSelfLoop", 1, {{{0, 0}}}, {{{1, 0}}}},
        MealyCase{"AllEquivalentBecomeOneState",
                  2,
                  {{{2, 1}, {0, 2}}, {{3, 1}, {2, 2}}, {{1, 1}, {0, 2}}},
                  {{{1, 1}, {1, 2}}}},
        // State 1 and 3 merge; the class holding state 1 comes first.
        MealyCase{
            "ClassOfStateOneIsFirst", 2, {{{2, 1}}, {{3, 2}}, {{2, 1}}}, {{{2, 1}}, {{1, 2}}}},
        // 2 enters only 3; both go, 3 in a later round.
        MealyCase{"OrphanAndWhatOnlyItEnters", 3, {{{1, 1}}, {{3, 2}}, {{1, 3}}}, {{{1, 1}}}},
        MealyCase{"CycleNothingEntersSurvives",
                  3,
                  {{{1, 1}}, {{3, 2}}, {{2, 3}}},
                  {{{1, 1}}, {{3, 2}}, {{2, 3}}}},
        // Nothing enters state 1, which stays all the same.
        MealyCase{"UnenteredStateOneStays", 2, {{{2, 1}}, {{2, 2}}}, {{{2, 1}}, {{2, 2}}}},
        // Orphans 3 then 2 go; state 4 moves down to 2 and its enterers follow.
        MealyCase{
            "RemovalRenumbers", 4, {{{4, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}, {{{2, 1}}, {{1, 4}}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

struct MooreCase {
  const char* name;
  int outputs;
  std::vector<int> marks;
  test::MooreRows rows;
  std::vector<int> expectedMarks;
  test::MooreRows expected;
};

void PrintTo(const MooreCase& c, std::ostream* os) {
  *os << c.name;
}

class MooreMinimizeTest : public ::testing::TestWithParam<MooreCase> {};

TEST_P(MooreMinimizeTest, GivesTheExpectedTable) {
  const MooreCase& c = GetParam();
  const MooreAutomaton a = minimize(makeMoore(c.outputs, c.marks, c.rows));
  EXPECT_EQ(a.inputCount(), static_cast<int>(c.rows[0].size()));
  EXPECT_EQ(a.outputCount(), c.outputs);
  EXPECT_EQ(marksOf(a), c.expectedMarks);
  EXPECT_EQ(rowsOf(a), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MooreMinimizeTest,
    ::testing::Values(MooreCase{"UndefinedBecomesSelfLoop", 1, {1}, {{0}}, {1}, {{1}}},
                      // 1 and 2 share mark 1 but their successors' marks differ.
                      MooreCase{"SplitBySuccessorMarks",
                                3,
                                {1, 1, 2, 3},
                                {{2, 3}, {1, 4}, {3, 3}, {4, 4}},
                                {1, 1, 2, 3},
                                {{2, 3}, {1, 4}, {3, 3}, {4, 4}}},
                      // Mark 0 is a class of its own; 2 and 3 both have it and merge.
                      MooreCase{"MarkZeroStatesMerge",
                                1,
                                {1, 0, 0},
                                {{2, 3}, {1, 1}, {1, 1}},
                                {1, 0},
                                {{2, 2}, {1, 1}}},
                      // Equal transitions but different marks: never merged.
                      MooreCase{"DifferentMarksStayApart",
                                2,
                                {1, 2, 0},
                                {{2, 3}, {1, 1}, {1, 1}},
                                {1, 2, 0},
                                {{2, 3}, {1, 1}, {1, 1}}},
                      MooreCase{"OrphanDropped", 2, {1, 2}, {{1}, {1}}, {1}, {{1}}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MinimizeTest, NotSizedAutomatonComesBackAsItIs) {
  EXPECT_EQ(minimize(MealyAutomaton{}), MealyAutomaton{});
  EXPECT_EQ(minimize(MooreAutomaton{}), MooreAutomaton{});
}

// --- Against the reference loop --------------------------------------------------

TEST(MinimizeTest, MealyMinimizeFollowsTheReferenceOnRandomTables) {
  std::mt19937 rng(7);
  for (int round = 0; round < 1000; ++round) {
    // Few outputs make many equivalent states and long chains of passes;
    // every tenth table is as wide as it gets.
    const bool wide = round % 10 == 0;
    const MealyAutomaton a = test::randomMealy(
        rng, test::uniform(rng, 1, 33), wide ? 33 : test::uniform(rng, 1, 4),
        wide ? test::uniform(rng, 1, 33) : test::uniform(rng, 1, 2), round % 5 / 5.0);
    ASSERT_EQ(minimize(a), test::referenceMinimize(a)) << "round " << round;
  }
}

TEST(MinimizeTest, MooreMinimizeFollowsTheReferenceOnRandomTables) {
  std::mt19937 rng(8);
  for (int round = 0; round < 1000; ++round) {
    const bool wide = round % 10 == 0;
    const MooreAutomaton a = test::randomMoore(
        rng, test::uniform(rng, 1, 33), wide ? 33 : test::uniform(rng, 1, 4),
        wide ? test::uniform(rng, 1, 33) : test::uniform(rng, 1, 2), round % 5 / 5.0);
    ASSERT_EQ(minimize(a), test::referenceMinimize(a)) << "round " << round;
  }
}

// A cycle on every input with one state marked apart splits off one state
// per pass: the longest chain of passes there is.
TEST(MinimizeTest, ThirtyThreePassesKeepEveryState) {
  test::MooreRows rows(33, std::vector<int>(2));
  std::vector<int> marks(33, 1);
  marks[0] = 2;
  for (int q = 1; q <= 33; ++q) rows[q - 1] = {q % 33 + 1, q % 33 + 1};
  const MooreAutomaton moore = makeMoore(2, marks, rows);
  EXPECT_EQ(minimize(moore), moore);
  EXPECT_EQ(minimize(moore), test::referenceMinimize(moore));
}

// --- The reference's own steps ---------------------------------------------------

TEST(ReferenceMinimizeTest, SamePartitionLooksOnlyAtTheUsedRowsAndStates) {
  test::PartitionTable a{}, b{};
  b.rows[3][1] = 1;                 // input 3 is not used
  b.rows[1][4] = 1;                 // state 4 is not used
  b.rows[0][0] = b.rows[1][0] = 1;  // column 0 is not a state
  EXPECT_TRUE(test::samePartition(a, b, 3, 2));
  b.rows[2][3] = 1;
  EXPECT_FALSE(test::samePartition(a, b, 3, 2));
  a.rows[2][3] = 1;
  b.rows[0][1] = 2;
  EXPECT_FALSE(test::samePartition(a, b, 3, 2));
}

TEST(ReferenceMinimizeTest, RemoveOrphansIgnoresUndefinedNextStatesAndKeepsStateOne) {
  // State 2 has an undefined cell; 2 is entered by 1, 3 by nobody.
  test::ReferenceTable t{};
  t.marks = {0, 1, 2, 3};
  t.next[1][1] = 2;
  t.next[1][2] = 0;
  t.next[1][3] = 2;
  int states = 3;
  test::removeOrphans(t, states, 1);
  EXPECT_EQ(states, 2);
  EXPECT_EQ(t.marks, (test::ByState<Number>{0, 1, 2}));
  EXPECT_EQ(t.next[1][1], 2);
  EXPECT_EQ(t.next[1][3], 0);

  test::ReferenceTable single{};
  single.next[1][1] = 1;  // state 1 is never dropped, even unentered
  int one = 1;
  test::removeOrphans(single, one, 1);
  EXPECT_EQ(one, 1);
}

}  // namespace
}  // namespace kviral
