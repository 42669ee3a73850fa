/*
 * Tests MealyAutomaton and MooreAutomaton, whose tables are indexed from 1, sized by Counts
 * {states, inputs, outputs}, and use 0 to mean undefined. A typed suite covers what both kinds
 * share: the unsized default, clear and resize. Parameterised cases then check that each setter
 * stores a value only when state, input and value fit the counts, and otherwise leaves the
 * automaton equal to before. Lookups outside the table give 0, and resize keeps each cell at its
 * (state, input) while zeroing any value that no longer fits.
 */
#include "model/automaton.h"

#include <gtest/gtest.h>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;
using test::marksOf;
using test::rowsOf;

// 3 states, 2 inputs, 2 outputs with something in every kind of cell.
MealyAutomaton smallMealy() {
  // Row k is state k, and pair j is {next, output} on input j. State 2 has an output without a
  // next state (0, 2) and a next state without an output (1, 0); state 3 has a fully undefined
  // cell (0, 0).
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{0, 2}, {1, 0}}, {{3, 1}, {0, 0}}});
}

// Marks 2, 0, 1; state 1 goes to 3 on input 1 and is undefined on input 2.
MooreAutomaton smallMoore() {
  return makeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
}

// The unused argument only selects the overload, so the typed tests can get a sample of their own
// kind through sample(TypeParam{}).
MealyAutomaton sample(const MealyAutomaton&) {
  return smallMealy();
}
MooreAutomaton sample(const MooreAutomaton&) {
  return smallMoore();
}

// Stores an undefined value at (1, 1).
bool setFirst(MealyAutomaton& a) {
  return a.setCell(1, 1, 0, 0);
}
bool setFirst(MooreAutomaton& a) {
  return a.setNext(1, 1, 0);
}

// --- Behaviour both kinds share -------------------------------------------------

template <typename T>
class AutomatonKindTest : public ::testing::Test {};
using Kinds = ::testing::Types<MealyAutomaton, MooreAutomaton>;
TYPED_TEST_SUITE(AutomatonKindTest, Kinds);

// A default automaton has all counts zero, so every index is out of range: lookups give 0, and
// even storing the undefined value 0 is refused. clear on it keeps it unsized and equal to a fresh
// one.
TYPED_TEST(AutomatonKindTest, NewAutomatonIsNotSizedLooksUpZeroAndStoresNothing) {
  TypeParam a;
  EXPECT_FALSE(a.isSized());
  EXPECT_EQ(a.counts(), Counts{});
  EXPECT_FALSE(a.isState(1));
  EXPECT_FALSE(a.isInput(1));
  EXPECT_FALSE(a.isOutput(1));
  EXPECT_EQ(a.next(1, 1), 0);
  EXPECT_FALSE(setFirst(a));
  a.clear();
  EXPECT_FALSE(a.isSized());
  EXPECT_EQ(a, TypeParam{});
}

// clear only zeroes cells. The result equals a fresh automaton resized to the same {3, 2, 2}, so
// resizing an unsized automaton also starts from all-undefined cells.
TYPED_TEST(AutomatonKindTest, ClearUndefinesEveryCellAndKeepsTheCounts) {
  TypeParam a = sample(TypeParam{});
  a.clear();
  EXPECT_EQ(a.counts(), (Counts{3, 2, 2}));
  TypeParam empty;
  empty.resize({3, 2, 2});
  EXPECT_EQ(a, empty);
}

// accepted is the expected return of resize; for a refused case the automaton must come out
// unchanged.
struct ResizeCase {
  const char* name;
  Counts counts;
  bool accepted;
};

// gtest calls this PrintTo to show a case by its name in failure output instead of dumping its
// bytes.
void PrintTo(const ResizeCase& c, std::ostream* os) {
  *os << c.name;
}

class ResizeTest : public ::testing::TestWithParam<ResizeCase> {};

template <typename Automaton>
void expectResize(Automaton a, const ResizeCase& c) {
  // The copy is kept so that a refused resize can be compared whole against it, counts and cells
  // together.
  const Automaton before = a;
  EXPECT_EQ(a.resize(c.counts), c.accepted);
  if (c.accepted) {
    EXPECT_EQ(a.counts(), c.counts);
    EXPECT_TRUE(a.isSized());
  } else {
    EXPECT_EQ(a, before);  // counts and cells alike
  }
}

TEST_P(ResizeTest, TakesCountsWithinOneToTheLimitAndRefusesTheRestChangingNothing) {
  expectResize(smallMealy(), GetParam());
  expectResize(smallMoore(), GetParam());
  // A refused first size leaves the automaton not sized.
  MealyAutomaton fresh;
  EXPECT_EQ(fresh.resize(GetParam().counts), GetParam().accepted);
  EXPECT_EQ(fresh.isSized(), GetParam().accepted);
}

// Each count must lie in 1..255 on its own. OnceAboveTheLimit is accepted although 34 × 100 = 3400
// cells, so the limit applies per count and not to the table size. A value of 256, 0, -1, 1000 or
// 511 in any slot is refused. The lambda turns case names into test names.
INSTANTIATE_TEST_SUITE_P(Cases, ResizeTest,
                         ::testing::Values(ResizeCase{"Largest", {255, 255, 255}, true},
                                           ResizeCase{"Smallest", {1, 1, 1}, true},
                                           ResizeCase{"Lowered", {2, 1, 1}, true},
                                           ResizeCase{"StatesAboveLimit", {256, 2, 2}, false},
                                           ResizeCase{"OnceAboveTheLimit", {34, 100, 2}, true},
                                           ResizeCase{"NoInputs", {3, 0, 5}, false},
                                           ResizeCase{"OutputsAboveLimit", {4, 4, 1000}, false},
                                           ResizeCase{"Negative", {-1, 2, 2}, false},
                                           // 511 would be 255 if cut to a byte.
                                           ResizeCase{"WrapsToValidByte", {511, 2, 2}, false},
                                           ResizeCase{"AllThreeBad", {0, 256, 0}, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// --- Mealy -------------------------------------------------------------------------

struct SetCellCase {
  const char* name;
  // state and input locate the cell; next and output are the values passed to setCell; stored is
  // its expected result.
  int state, input, next, output;
  bool stored;
};

void PrintTo(const SetCellCase& c, std::ostream* os) {
  *os << c.name;
}

class MealySetCellTest : public ::testing::TestWithParam<SetCellCase> {};

// Every case starts from a {3, 2, 2} table whose cell (2, 1) already holds {1, 1}. A refused store
// must therefore keep that cell, and an accepted one must replace it.
TEST_P(MealySetCellTest, StoresOnlyValuesWithinTheCounts) {
  const SetCellCase& c = GetParam();
  MealyAutomaton a;
  a.resize({3, 2, 2});
  ASSERT_TRUE(a.setCell(2, 1, 1, 1));
  const MealyAutomaton before = a;
  EXPECT_EQ(a.setCell(c.state, c.input, c.next, c.output), c.stored);
  if (c.stored) {
    EXPECT_EQ(a.cell(c.state, c.input), (MealyCell{Number(c.next), Number(c.output)}));
    EXPECT_EQ(a.next(c.state, c.input), c.next);
    EXPECT_EQ(a.output(c.state, c.input), c.output);
  } else {
    EXPECT_EQ(a, before);
  }
}

// next may be 0..3 and output 0..2, with 0 accepted as undefined. 257 and 258 are refused rather
// than cut to 1 and 2 as bytes would be. state must be 1..3 and input must be 1..2.
INSTANTIATE_TEST_SUITE_P(Cases, MealySetCellTest,
                         ::testing::Values(SetCellCase{"Defined", 2, 1, 3, 2, true},
                                           SetCellCase{"Undefined", 2, 1, 0, 0, true},
                                           SetCellCase{"LastCell", 3, 2, 3, 2, true},
                                           SetCellCase{"NextAboveCount", 2, 1, 4, 2, false},
                                           SetCellCase{"OutputAboveCount", 2, 1, 3, 3, false},
                                           SetCellCase{"NegativeNext", 2, 1, -1, 1, false},
                                           SetCellCase{"NextWrapsToValidByte", 2, 1, 257, 1, false},
                                           SetCellCase{"OutputWrapsToValidByte", 2, 1, 1, 258,
                                                       false},
                                           SetCellCase{"StateAboveCount", 4, 1, 1, 1, false},
                                           SetCellCase{"StateZero", 0, 1, 1, 1, false},
                                           SetCellCase{"InputZero", 2, 0, 1, 1, false},
                                           SetCellCase{"InputAboveCount", 2, 3, 1, 1, false}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MealyAutomatonTest, LookupsOutsideTheTableGiveZero) {
  // Two states and two inputs, so the indices 0, 3, -1 and 256 fall outside. (2, 2) is a control
  // showing that real cells are still read.
  const MealyAutomaton a = makeMealy(2, {{{2, 1}, {1, 2}}, {{1, 1}, {2, 2}}});
  for (const auto& [state, input] :
       {std::pair{0, 1}, {3, 1}, {1, 0}, {1, 3}, {-1, 1}, {256, 256}}) {
    EXPECT_EQ(a.cell(state, input), MealyCell{}) << state << "," << input;
    EXPECT_EQ(a.next(state, input), 0);
    EXPECT_EQ(a.output(state, input), 0);
  }
  EXPECT_EQ(a.cell(2, 2), (MealyCell{2, 2}));
}

// A cell stays at its (state, input) whatever happens to the counts; a value
// that no longer fits the counts is dropped for good.
TEST(MealyAutomatonTest, ResizeKeepsTheCellsThatFitAndDropsValuesThatNoLongerFit) {
  MealyAutomaton a = makeMealy(3, {
                                      {{1, 1}, {2, 2}, {3, 3}},
                                      {{3, 2}, {2, 3}, {1, 1}},
                                      {{2, 1}, {3, 3}, {0, 2}},
                                  });
  // Shrinking to 2 states and 2 outputs zeroes each field on its own. State 2's cell (3, 2) loses
  // next 3 and becomes (0, 2), and (2, 3) loses output 3 and becomes (2, 0). State 3 and input 3
  // disappear.
  ASSERT_TRUE(a.resize({2, 2, 2}));
  EXPECT_EQ(rowsOf(a), (test::MealyRows{{{1, 1}, {2, 2}}, {{0, 2}, {2, 0}}}));

  // Growing does not restore dropped values: added cells are (0, 0), and old cells stay as they
  // were after shrinking.
  ASSERT_TRUE(a.resize({3, 4, 3}));
  EXPECT_EQ(rowsOf(a), (test::MealyRows{{{1, 1}, {2, 2}, {0, 0}, {0, 0}},
                                        {{0, 2}, {2, 0}, {0, 0}, {0, 0}},
                                        {{0, 0}, {0, 0}, {0, 0}, {0, 0}}}));

  // Fewer inputs, more states: rows keep their cells under the new width.
  ASSERT_TRUE(a.setCell(3, 1, 3, 3));
  // Output count 3 still fits, so the new cell (3, 3) survives the shrink to one input. The added
  // state 4 gets an undefined row.
  ASSERT_TRUE(a.resize({4, 1, 3}));
  EXPECT_EQ(rowsOf(a), (test::MealyRows{{{1, 1}}, {{0, 2}}, {{3, 3}}, {{0, 0}}}));
}

// --- Moore -----------------------------------------------------------------------

struct MooreStoreCase {
  const char* name;
  // When mark is true, setMark ignores input.
  bool mark;  // setMark, else setNext
  // value is the mark for setMark, or the next state for setNext.
  int state, input, value;
  bool stored;
};

void PrintTo(const MooreStoreCase& c, std::ostream* os) {
  *os << c.name;
}

class MooreStoreTest : public ::testing::TestWithParam<MooreStoreCase> {};

// Both setters start from a table where state 3 is marked 1 and state 1 leads to 2 on input 2.
// These are the cells the cases overwrite, so a refused store must keep them.
TEST_P(MooreStoreTest, StoresOnlyValuesWithinTheCounts) {
  const MooreStoreCase& c = GetParam();
  MooreAutomaton a;
  a.resize({3, 2, 2});
  ASSERT_TRUE(a.setMark(3, 1));
  ASSERT_TRUE(a.setNext(1, 2, 2));
  const MooreAutomaton before = a;
  const bool stored = c.mark ? a.setMark(c.state, c.value) : a.setNext(c.state, c.input, c.value);
  EXPECT_EQ(stored, c.stored);
  if (!c.stored) {
    EXPECT_EQ(a, before);
  } else if (c.mark) {
    EXPECT_EQ(a.mark(c.state), c.value);
  } else {
    EXPECT_EQ(a.next(c.state, c.input), c.value);
  }
}

// Marks range over 0..2 (outputs) and next states over 0..3 (states), with 0 accepted as
// undefined. 257 is refused rather than cut to 1. The state must be 1..3 and the input 1..2.
INSTANTIATE_TEST_SUITE_P(
    Cases, MooreStoreTest,
    ::testing::Values(MooreStoreCase{"Mark", true, 3, 0, 2, true},
                      MooreStoreCase{"MarkUndefined", true, 3, 0, 0, true},
                      MooreStoreCase{"MarkAboveCount", true, 3, 0, 3, false},
                      MooreStoreCase{"MarkWrapsToValidByte", true, 3, 0, 257, false},
                      MooreStoreCase{"NegativeMark", true, 3, 0, -1, false},
                      MooreStoreCase{"MarkOfBadState", true, 4, 0, 1, false},
                      MooreStoreCase{"MarkOfStateZero", true, 0, 0, 1, false},
                      MooreStoreCase{"Next", false, 1, 2, 3, true},
                      MooreStoreCase{"NextUndefined", false, 1, 2, 0, true},
                      MooreStoreCase{"NextAboveCount", false, 1, 2, 4, false},
                      MooreStoreCase{"NextWrapsToValidByte", false, 1, 2, 257, false},
                      MooreStoreCase{"NextOfBadInput", false, 1, 3, 1, false},
                      MooreStoreCase{"NextOfInputZero", false, 1, 0, 1, false},
                      MooreStoreCase{"NextOfBadState", false, 4, 1, 1, false}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// output is the value stepOutput must return for (state, input).
struct StepOutputCase {
  const char* name;
  int state, input;
  int output;
};

void PrintTo(const StepOutputCase& c, std::ostream* os) {
  *os << c.name;
}

class MooreStepOutputTest : public ::testing::TestWithParam<StepOutputCase> {};

// With marks 2, 0, 1, state 1 on input 1 reaches 3 and gives its mark 1. On input 2 the transition
// is undefined, so state 1 gives its own mark 2. State 3 on input 1 reaches state 2, which is
// marked 0. States 4 and 0 give 0.
TEST_P(MooreStepOutputTest, GivesTheMarkOfTheStateReachedOrItsOwn) {
  const StepOutputCase& c = GetParam();
  EXPECT_EQ(smallMoore().stepOutput(c.state, c.input), c.output);
}

INSTANTIATE_TEST_SUITE_P(Cases, MooreStepOutputTest,
                         ::testing::Values(StepOutputCase{"MarkOfStateReached", 1, 1, 1},
                                           StepOutputCase{"UndefinedGivesOwnMark", 1, 2, 2},
                                           StepOutputCase{"StateReachedWithoutMark", 3, 1, 0},
                                           StepOutputCase{"BadState", 4, 1, 0},
                                           StepOutputCase{"StateZero", 0, 1, 0}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(MooreAutomatonTest, MarksAndLookupsOutsideTheTableGiveZero) {
  const MooreAutomaton a = smallMoore();
  // marksOf lists the marks of states 1..n in order.
  EXPECT_EQ(marksOf(a), (std::vector<int>{2, 0, 1}));
  EXPECT_EQ(a.mark(0), 0);
  EXPECT_EQ(a.mark(4), 0);
  for (const auto& [state, input] : {std::pair{0, 1}, {4, 1}, {1, 0}, {1, 3}, {256, 256}}) {
    EXPECT_EQ(a.next(state, input), 0) << state << "," << input;
  }
}

TEST(MooreAutomatonTest, ResizeKeepsTheCellsThatFitAndDropsValuesThatNoLongerFit) {
  MooreAutomaton a = makeMoore(3, {3, 2, 1}, {{1, 2, 3}, {3, 2, 1}, {2, 3, 0}});
  // Shrinking to 2 states and 2 outputs drops state 1's mark 3 to 0, and turns state 2's next
  // state 3 on input 1 into 0.
  ASSERT_TRUE(a.resize({2, 2, 2}));
  EXPECT_EQ(marksOf(a), (std::vector<int>{0, 2}));
  EXPECT_EQ(rowsOf(a), (test::MooreRows{{1, 2}, {0, 2}}));

  // Growing adds state 3 with mark 0 and undefined cells in the new input columns. Values dropped
  // earlier stay 0.
  ASSERT_TRUE(a.resize({3, 4, 3}));
  EXPECT_EQ(marksOf(a), (std::vector<int>{0, 2, 0}));
  EXPECT_EQ(rowsOf(a), (test::MooreRows{{1, 2, 0, 0}, {0, 2, 0, 0}, {0, 0, 0, 0}}));

  ASSERT_TRUE(a.setNext(3, 1, 3));
  // Only input 1 survives. State 3's new next state 3 still fits 4 states, and the added state 4
  // gets mark 0 and no transition.
  ASSERT_TRUE(a.resize({4, 1, 3}));
  EXPECT_EQ(rowsOf(a), (test::MooreRows{{1}, {0}, {3}, {0}}));
  EXPECT_EQ(marksOf(a), (std::vector<int>{0, 2, 0, 0}));
}

}  // namespace
}  // namespace kviral
