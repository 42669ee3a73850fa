#include "model/minimize.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::MakeMealy;
using test::MakeMoore;
using test::MarksOf;
using test::RowsOf;

// --- Worked examples ------------------------------------------------------------

const test::TMealyRows kExampleMealy = {
    {{2, 1}, {3, 1}}, {{4, 2}, {1, 1}}, {{4, 2}, {1, 1}}, {{4, 1}, {0, 2}}, {{1, 1}, {2, 2}},
};

TEST(MinimizeTest, WorkedExampleMealyFirstPass) {
  TPartitionTable table{};
  const TMealyAutomaton a = MakeMealy(2, kExampleMealy);
  for (int q = 1; q <= 5; ++q) {
    table.ClassOf(q) = 1;
    for (int x = 1; x <= 2; ++x) table.Signature(x, q) = a.Output(TNumber(q), TNumber(x));
  }
  int classes = 1;
  EXPECT_EQ(RefinePartition(table, classes, 5, 2), 0);
  EXPECT_EQ(classes, 3);
  EXPECT_EQ(std::vector<int>(&table.Rows[0][1], &table.Rows[0][6]),
            (std::vector<int>{1, 2, 2, 3, 3}));

  for (int q = 1; q <= 5; ++q) {
    for (int x = 1; x <= 2; ++x) {
      const TNumber next = a.NextState(TNumber(q), TNumber(x));
      table.Signature(x, q) = next != 0 ? next : TNumber(q);
    }
  }
  EXPECT_EQ(MapSignaturesToClasses(table, 5, 2), 0);
  EXPECT_EQ(std::vector<int>(&table.Rows[1][1], &table.Rows[1][6]),
            (std::vector<int>{2, 3, 3, 3, 1}));
  EXPECT_EQ(std::vector<int>(&table.Rows[2][1], &table.Rows[2][6]),
            (std::vector<int>{2, 1, 1, 3, 2}));

  // Pass 2 splits class 3: state 4 keeps it, state 5 becomes class 4.
  EXPECT_EQ(RefinePartition(table, classes, 5, 2), 0);
  EXPECT_EQ(classes, 4);
  EXPECT_EQ(std::vector<int>(&table.Rows[0][1], &table.Rows[0][6]),
            (std::vector<int>{1, 2, 2, 3, 4}));
}

TEST(MinimizeTest, WorkedExampleMealy) {
  TMealyAutomaton a = MakeMealy(2, kExampleMealy);
  EXPECT_EQ(a.Minimize(), 0);
  EXPECT_EQ(RowsOf(a), (test::TMealyRows{{{2, 1}, {2, 1}}, {{3, 2}, {1, 1}}, {{3, 1}, {3, 2}}}));
}

TEST(MinimizeTest, WorkedExampleMoore) {
  TMooreAutomaton a = MakeMoore(2, {1, 2, 2, 1, 0}, {{2, 3}, {4, 1}, {4, 1}, {4, 0}, {1, 5}});
  EXPECT_EQ(a.Minimize(), 0);
  EXPECT_EQ(MarksOf(a), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(RowsOf(a), (test::TMooreRows{{3, 3}, {2, 2}, {2, 1}}));
}

// --- Edge cases ----------------------------------------------------------------------

struct MealyCase {
  const char* name;
  int outputs;
  test::TMealyRows rows, expected;
};

class MealyMinimizeTest : public ::testing::TestWithParam<MealyCase> {};

TEST_P(MealyMinimizeTest, GivesTheExpectedTable) {
  const MealyCase& c = GetParam();
  TMealyAutomaton a = MakeMealy(c.outputs, c.rows);
  EXPECT_EQ(a.Minimize(), 0);
  EXPECT_EQ(RowsOf(a), c.expected);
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
        // Orphans 3 then 2 go; state 4 moves down to 2 and its enterers follow.
        MealyCase{
            "RemovalRenumbers", 4, {{{4, 1}}, {{1, 2}}, {{1, 3}}, {{1, 4}}}, {{{2, 1}}, {{1, 4}}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct MooreCase {
  const char* name;
  int outputs;
  std::vector<int> marks;
  test::TMooreRows rows;
  std::vector<int> expectedMarks;
  test::TMooreRows expected;
};

class MooreMinimizeTest : public ::testing::TestWithParam<MooreCase> {};

TEST_P(MooreMinimizeTest, GivesTheExpectedTable) {
  const MooreCase& c = GetParam();
  TMooreAutomaton a = MakeMoore(c.outputs, c.marks, c.rows);
  EXPECT_EQ(a.Minimize(), 0);
  EXPECT_EQ(MarksOf(a), c.expectedMarks);
  EXPECT_EQ(RowsOf(a), c.expected);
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
    [](const auto& info) { return std::string(info.param.name); });

TEST(MinimizeTest, UnsizedAutomatonIsLeftAlone) {
  TMealyAutomaton mealy;
  EXPECT_EQ(mealy.Minimize(), -1);
  EXPECT_EQ(mealy.GetStatus(), 0);  // not even Status changes
  EXPECT_FALSE(mealy.IsSized());
  TMooreAutomaton moore;
  moore.Output(1, 0);
  EXPECT_EQ(moore.Minimize(), -1);
  EXPECT_EQ(moore.GetStatus(), -1);
  EXPECT_EQ(moore.GetStateCount(), 0);
}

TEST(MinimizeTest, ResultIsSizedAtStateOneWithEverythingBeyondZero) {
  TMealyAutomaton a = MakeMealy(2, kExampleMealy);
  ASSERT_EQ(a.SetCurrentState(4), 0);
  a.Output(9, 9);
  ASSERT_EQ(a.Minimize(), 0);
  EXPECT_EQ(a.GetStatus(), 0);
  EXPECT_EQ(a.GetCurrentState(), 1);
  EXPECT_EQ(a.GetStateCount(), 3);
  EXPECT_EQ(a.GetInputCount(), 2);
  EXPECT_EQ(a.GetOutputCount(), 2);
  for (int x = 0; x <= MaxTableSize; ++x) {
    for (int q = 0; q <= MaxTableSize; ++q) {
      if (x >= 1 && x <= 2 && q >= 1 && q <= 3) continue;
      EXPECT_EQ(a.GetCells()[x][q], TMealyCell{}) << x << "," << q;
    }
  }

  TMooreAutomaton m = MakeMoore(2, {1, 2, 2, 1, 0}, {{2, 3}, {4, 1}, {4, 1}, {4, 0}, {1, 5}});
  ASSERT_EQ(m.Minimize(), 0);
  for (int q = 4; q <= MaxTableSize; ++q) {
    EXPECT_EQ(m.GetOutputs()[q], 0);
    for (int x = 1; x <= MaxTableSize; ++x) EXPECT_EQ(m.GetTransitions()[x][q], 0);
  }
}

// Mealy minimisation step by step through the public working functions, one
// table per pass; the model runs the same loop on rows by state.
TMealyCells LiteralMinimizedCells(const TMealyAutomaton& A, int& States) {
  const int states = A.GetStateCount(), inputs = A.GetInputCount();
  TPartitionTable table{};
  for (int q = 1; q <= states; ++q) {
    table.ClassOf(q) = 1;
    for (int x = 1; x <= inputs; ++x) table.Signature(x, q) = A.Output(TNumber(q), TNumber(x));
  }
  int classes = 1;
  TPartitionTable previous;
  do {
    previous = table;
    RefinePartition(table, classes, states, inputs);
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        const TNumber next = A.NextState(TNumber(q), TNumber(x));
        table.Signature(x, q) = next != 0 ? next : TNumber(q);
      }
    }
    MapSignaturesToClasses(table, states, inputs);
  } while (!SamePartition(previous, table, states, inputs));
  TMealyCells cells{};
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      cells[x][table.ClassOf(q)] = {table.Signature(x, q), A.Output(TNumber(q), TNumber(x))};
    }
  }
  RemoveOrphansMealy(cells, classes, inputs);
  States = classes;
  return cells;
}

TEST(MinimizeTest, MealyMinimizeFollowsTheStepsOnRandomTables) {
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    // Few outputs make many equivalent states and long chains of passes.
    TMealyAutomaton a = test::RandomMealy(rng, test::Uniform(rng, 1, 33), test::Uniform(rng, 1, 4),
                                          test::Uniform(rng, 1, 2), round % 5 / 5.0);
    int states = 0;
    const TMealyCells expected = LiteralMinimizedCells(a, states);
    ASSERT_EQ(a.Minimize(), 0);
    ASSERT_EQ(a.GetStateCount(), states) << "round " << round;
    ASSERT_EQ(a.GetCells(), expected) << "round " << round;
  }
}

// --- Working types ------------------------------------------------------------------

TEST(RowSignatureSetTest, ComparesOnlyTheWidthAndHoldsThirtyThreeRows) {
  TRowSignatureSet set;
  set.InitRows(2);
  TSignatureRow a{1, 2, 7};
  TSignatureRow b{1, 2, 9};
  EXPECT_TRUE(set.SameRow(a, b));
  EXPECT_EQ(set.AddRow(a), 1);
  EXPECT_EQ(set.AddRow(b), 1);
  EXPECT_EQ(set.FindRow(TSignatureRow{2, 1}), -1);
  for (int k = 2; k <= MaxTableSize; ++k) ASSERT_EQ(set.AddRow(TSignatureRow{TNumber(k)}), k);
  EXPECT_EQ(set.AddRow(TSignatureRow{99}), -1);
  EXPECT_EQ(set.RowCount(), 33);
  EXPECT_EQ(set.AddRow(TSignatureRow{5}), 5);
  set.InitRows(1);
  EXPECT_EQ(set.RowCount(), 0);
  EXPECT_EQ(set.FindRow(a), -1);
}

TEST(SamePartitionTest, LooksOnlyAtTheUsedRowsAndStates) {
  TPartitionTable a{}, b{};
  b.Rows[3][1] = 1;                 // input 3 is not used
  b.Rows[1][4] = 1;                 // state 4 is not used
  b.Rows[0][0] = b.Rows[1][0] = 1;  // column 0 is not a state
  EXPECT_TRUE(SamePartition(a, b, 3, 2));
  b.Rows[2][3] = 1;
  EXPECT_FALSE(SamePartition(a, b, 3, 2));
  a.Rows[2][3] = 1;
  b.Rows[0][1] = 2;
  EXPECT_FALSE(SamePartition(a, b, 3, 2));
}

TEST(RemoveOrphansTest, IgnoresUndefinedNextStatesAndKeepsStateOne) {
  // State 2 has an undefined cell; 2 is entered by 1, 3 by nobody.
  TMooreTable t{};
  t.Outputs = {0, 1, 2, 3};
  t.Transitions[1][1] = 2;
  t.Transitions[1][2] = 0;
  t.Transitions[1][3] = 2;
  int states = 3;
  EXPECT_EQ(RemoveOrphansMoore(t, states, 1), 0);
  EXPECT_EQ(states, 2);
  EXPECT_EQ(t.Outputs, (TMooreOutputs{0, 1, 2}));
  EXPECT_EQ(t.Transitions[1][1], 2);
  EXPECT_EQ(t.Transitions[1][3], 0);

  TMealyCells cells{};
  cells[1][1] = {1, 1};  // state 1 is never dropped, even unentered
  int one = 1;
  EXPECT_EQ(RemoveOrphansMealy(cells, one, 1), 0);
  EXPECT_EQ(one, 1);
}

}  // namespace
}  // namespace kviral
