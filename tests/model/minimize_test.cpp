#include "model/minimize.h"

#include <gtest/gtest.h>

#include <random>
#include <type_traits>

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

// --- Either kind --------------------------------------------------------------------

template <typename Automaton>
class MinimizeKindTest : public ::testing::Test {
 protected:
  // Random tables of their own for each kind: the Moore seed is the Mealy one
  // plus 1.
  static std::mt19937 randomFrom(unsigned mealySeed) {
    return std::mt19937(std::is_same_v<Automaton, MooreAutomaton> ? mealySeed + 1 : mealySeed);
  }
};

TYPED_TEST_SUITE(MinimizeKindTest, test::Kinds, test::KindNames);

TYPED_TEST(MinimizeKindTest, NotSizedAutomatonComesBackAsItIs) {
  EXPECT_EQ(minimize(TypeParam{}), TypeParam{});
}

// --- Against the reference loop --------------------------------------------------

TYPED_TEST(MinimizeKindTest, FollowsTheReferenceOnRandomTables) {
  std::mt19937 rng = TestFixture::randomFrom(7);
  for (int round = 0; round < 1000; ++round) {
    // Few outputs make many equivalent states and long chains of passes;
    // every tenth table is as wide as it gets.
    const bool wide = round % 10 == 0;
    const auto a = test::randomOf<TypeParam>(
        rng, test::uniform(rng, 1, 33), wide ? 33 : test::uniform(rng, 1, 4),
        wide ? test::uniform(rng, 1, 33) : test::uniform(rng, 1, 2), round % 5 / 5.0);
    ASSERT_EQ(minimize(a), test::referenceMinimize(a)) << "round " << round;
  }
}

// The largest tables, with few inputs and outputs: long chains of passes,
// many merges and orphans.
TYPED_TEST(MinimizeKindTest, FollowsTheReferenceOnLargeRandomTables) {
  std::mt19937 rng = TestFixture::randomFrom(255);
  for (int round = 0; round < 20; ++round) {
    const int states = test::uniform(rng, 100, MaxTableSize);
    const int inputs = test::uniform(rng, 1, 3);
    const double undefined = round % 4 / 4.0;
    const auto a = test::randomOf<TypeParam>(rng, states, inputs, 2, undefined);
    ASSERT_EQ(minimize(a), test::referenceMinimize(a)) << "round " << round;
  }
}

// A cycle on every input with one state marked apart splits off one state
// per pass: the longest chain of passes there is.
TEST(MinimizeTest, TheLongestChainOfPassesKeepsEveryState) {
  const int states = MaxTableSize;
  test::MooreRows rows(states, std::vector<int>(2));
  std::vector<int> marks(states, 1);
  marks[0] = 2;
  for (int q = 1; q <= states; ++q) rows[q - 1] = {q % states + 1, q % states + 1};
  const MooreAutomaton moore = makeMoore(2, marks, rows);
  MinimizationTrace trace;
  EXPECT_EQ(minimize(moore, &trace), moore);
  // Two classes by mark, one more per pass, and a last pass that splits nothing.
  EXPECT_EQ(trace.passes.size(), static_cast<std::size_t>(states - 1));
  EXPECT_EQ(minimize(moore), test::referenceMinimize(moore));
}

// Each state enters only the one below it: every removal leaves the next
// orphan, down to state 2, the highest first.
TEST(MinimizeTest, OrphansFallOneAfterAnotherDownAChain) {
  const int states = MaxTableSize;
  test::MealyRows rows(states);
  for (int q = 1; q <= states; ++q) rows[q - 1] = {{Number(q == 1 ? 1 : q - 1), Number(q)}};
  const MealyAutomaton chain = makeMealy(states, rows);
  MinimizationTrace trace;
  EXPECT_EQ(minimize(chain, &trace), makeMealy(states, {{{1, 1}}}));
  std::vector<Number> highestFirst;
  for (int q = states; q >= 2; --q) highestFirst.push_back(Number(q));
  EXPECT_EQ(trace.removed, highestFirst);
  std::vector<Number> onlyTheFirstStays(states, 0);
  onlyTheFirstStays[0] = 1;
  EXPECT_EQ(trace.newState, onlyTheFirstStays);
  EXPECT_EQ(minimize(chain), test::referenceMinimize(chain));
}

// Copies of a small automaton: state (q, c) is state q + (c - 1) * S, with
// q's mark or outputs, and moves where q moves, into a random copy; copy 1
// is the small automaton itself, so that the first state of each class is
// in it. The large one minimises to exactly what the small one does.
template <typename Automaton>
Automaton copiesOf(const Automaton& small, int copies, std::mt19937& rng) {
  const int states = small.stateCount();
  Automaton large;
  large.resize({states * copies, small.inputCount(), small.outputCount()});
  for (int c = 0; c < copies; ++c) {
    for (int q = 1; q <= states; ++q) {
      const int copy = q + c * states;
      if constexpr (std::is_same_v<Automaton, MooreAutomaton>) large.setMark(copy, small.mark(q));
      for (int x = 1; x <= small.inputCount(); ++x) {
        const int next = small.next(q, x);
        const int into = next == 0 ? 0 : next + test::uniform(rng, 0, copies - 1) * states;
        if constexpr (std::is_same_v<Automaton, MooreAutomaton>) {
          large.setNext(copy, x, into);
        } else {
          large.setCell(copy, x, into, small.output(q, x));
        }
      }
    }
  }
  return large;
}

TYPED_TEST(MinimizeKindTest, CopiesOfAnAutomatonMinimiseAsIt) {
  std::mt19937 rng = TestFixture::randomFrom(51);
  for (int round = 0; round < 6; ++round) {
    const int states = test::uniform(rng, 20, 51);
    const int copies = MaxTableSize / states;
    const double undefined = round % 3 / 4.0;
    const auto small = test::randomOf<TypeParam>(rng, states, 3, 2, undefined);
    ASSERT_EQ(minimize(copiesOf(small, copies, rng)), minimize(small)) << "round " << round;
  }
}

// --- The reference's own steps ---------------------------------------------------

TEST(ReferenceMinimizeTest, SamePartitionLooksOnlyAtTheUsedRowsAndStates) {
  test::PartitionTable a{};
  test::PartitionTable b{};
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
