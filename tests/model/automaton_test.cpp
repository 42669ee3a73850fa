#include "model/automaton.h"

#include <gtest/gtest.h>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::MakeMealy;
using test::MakeMoore;

TNumber N(int v) {
  return static_cast<TNumber>(v);
}

int Resize(TAutomaton& A, int States, int Inputs, int Outputs) {
  TNumber s = N(States), i = N(Inputs), o = N(Outputs);
  return A.SetSize(s, i, o);
}

// --- Behaviour both kinds share -------------------------------------------------

template <typename T>
class AutomatonKindTest : public ::testing::Test {};
using Kinds = ::testing::Types<TMealyAutomaton, TMooreAutomaton>;
TYPED_TEST_SUITE(AutomatonKindTest, Kinds);

TYPED_TEST(AutomatonKindTest, NewAutomatonIsUnsizedAndEveryLookupFails) {
  TypeParam a;
  EXPECT_FALSE(a.IsSized());
  EXPECT_EQ(a.GetStateCount(), 0);
  EXPECT_EQ(a.GetInputCount(), 0);
  EXPECT_EQ(a.GetOutputCount(), 0);
  EXPECT_EQ(a.GetCurrentState(), 0);
  EXPECT_EQ(a.GetStatus(), 0);
  EXPECT_EQ(a.Output(1, 1), 0);
  EXPECT_EQ(a.GetStatus(), -1);
  EXPECT_EQ(a.SetCurrentState(1), -1);
  EXPECT_EQ(a.GetCurrentState(), 0);
}

TYPED_TEST(AutomatonKindTest, ClearPutsCurrentStateBackOnlyWhenSized) {
  TypeParam a;
  a.Clear();
  EXPECT_EQ(a.GetCurrentState(), 0);
  Resize(a, 3, 2, 2);
  ASSERT_EQ(a.SetCurrentState(3), 0);
  a.Clear();
  EXPECT_EQ(a.GetCurrentState(), 1);
  EXPECT_EQ(a.GetStateCount(), 3);
}

TYPED_TEST(AutomatonKindTest, SetCurrentStateAcceptsOnlyValidStates) {
  TypeParam a;
  Resize(a, 3, 1, 1);
  EXPECT_EQ(a.SetCurrentState(3), 0);
  EXPECT_EQ(a.SetCurrentState(4), -1);
  EXPECT_EQ(a.GetStatus(), -1);
  EXPECT_EQ(a.SetCurrentState(0), -1);
  EXPECT_EQ(a.GetCurrentState(), 3);
}

TYPED_TEST(AutomatonKindTest, ResetAndDoneEmptyEverything) {
  TypeParam a;
  Resize(a, 2, 2, 2);
  a.Output(9, 9);  // leaves Status -1
  TAutomaton& base = a;
  EXPECT_EQ(&base.Done(), &base);
  EXPECT_EQ(a.GetStatus(), 0);
  EXPECT_FALSE(a.IsSized());
  EXPECT_EQ(a.GetStateCount() + a.GetInputCount() + a.GetOutputCount() + a.GetCurrentState(), 0);
  EXPECT_EQ(a.Output(1, 1), 0);
  EXPECT_EQ(a.GetStatus(), -1);
}

struct SetSizeCase {
  const char* name;
  int states, inputs, outputs;
  int result;
  int statesAfter, inputsAfter, outputsAfter;  // the caller's variables
};

class SetSizeTest : public ::testing::TestWithParam<SetSizeCase> {};

TEST_P(SetSizeTest, SetsCountsOrRewritesBadArgumentsAndChangesNothing) {
  const SetSizeCase& c = GetParam();
  TMooreAutomaton a;
  ASSERT_EQ(Resize(a, 3, 2, 2), 0);
  ASSERT_EQ(a.SetCurrentState(2), 0);
  ASSERT_EQ(a.SetStateOutput(3, 2), 0);
  TNumber s = N(c.states), i = N(c.inputs), o = N(c.outputs);
  EXPECT_EQ(a.SetSize(s, i, o), c.result);
  EXPECT_EQ(a.GetStatus(), c.result);
  EXPECT_EQ(s, c.statesAfter);
  EXPECT_EQ(i, c.inputsAfter);
  EXPECT_EQ(o, c.outputsAfter);
  if (c.result == 0) {
    EXPECT_EQ(a.GetStateCount(), c.states);
    EXPECT_EQ(a.GetInputCount(), c.inputs);
    EXPECT_EQ(a.GetOutputCount(), c.outputs);
    EXPECT_EQ(a.GetCurrentState(), 1);
  } else {
    EXPECT_EQ(a.GetStateCount(), 3);
    EXPECT_EQ(a.GetInputCount(), 2);
    EXPECT_EQ(a.GetOutputCount(), 2);
    EXPECT_EQ(a.GetCurrentState(), 2);
  }
  EXPECT_EQ(a.GetOutputs()[3], 2);  // the table is never touched
}

INSTANTIATE_TEST_SUITE_P(Cases, SetSizeTest,
                         ::testing::Values(SetSizeCase{"Largest", 33, 33, 33, 0, 33, 33, 33},
                                           SetSizeCase{"Smallest", 1, 1, 1, 0, 1, 1, 1},
                                           SetSizeCase{"Lowered", 2, 1, 1, 0, 2, 1, 1},
                                           SetSizeCase{"StatesAboveLimit", 34, 2, 2, -1, 1, 2, 2},
                                           SetSizeCase{"NoInputs", 3, 0, 5, -1, 3, 1, 5},
                                           SetSizeCase{"OutputsAboveLimit", 4, 4, 200, -1, 4, 4, 1},
                                           SetSizeCase{"AllThreeBad", 0, 34, 0, -1, 1, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Mealy -------------------------------------------------------------------------

struct SetCellCase {
  const char* name;
  int state, input, next, output;
  bool stored;
};

class MealySetCellTest : public ::testing::TestWithParam<SetCellCase> {};

TEST_P(MealySetCellTest, StoresOnlyValuesWithinTheCounts) {
  const SetCellCase& c = GetParam();
  TMealyAutomaton a;
  Resize(a, 3, 2, 2);
  const TMealyCell before{1, 1};
  ASSERT_EQ(a.SetCell(2, 1, before.Next, before.Output), 0);
  EXPECT_EQ(a.SetCell(N(c.state), N(c.input), N(c.next), N(c.output)), c.stored ? 0 : -1);
  EXPECT_EQ(a.GetStatus(), c.stored ? 0 : -1);
  if (c.stored) {
    EXPECT_EQ(a.GetCells()[c.input][c.state], (TMealyCell{N(c.next), N(c.output)}));
  } else {
    EXPECT_EQ(a.GetCells()[1][2], before);
    EXPECT_EQ(a.GetCells()[c.input][c.state], c.input == 1 && c.state == 2 ? before : TMealyCell{});
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MealySetCellTest,
                         ::testing::Values(SetCellCase{"Defined", 2, 1, 3, 2, true},
                                           SetCellCase{"Undefined", 2, 1, 0, 0, true},
                                           SetCellCase{"NextAboveCount", 2, 1, 4, 2, false},
                                           SetCellCase{"OutputAboveCount", 2, 1, 3, 3, false},
                                           SetCellCase{"StateAboveCount", 4, 1, 1, 1, false},
                                           SetCellCase{"StateZero", 0, 1, 1, 1, false},
                                           SetCellCase{"InputAboveCount", 2, 3, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MealyAutomatonTest, LoweredCountKeepsCellsUntilClear) {
  TMealyAutomaton a;
  Resize(a, 3, 2, 2);
  ASSERT_EQ(a.SetCell(3, 2, 3, 2), 0);
  Resize(a, 1, 1, 1);
  EXPECT_EQ(a.NextState(3, 2), 0);
  EXPECT_EQ(a.GetStatus(), -1);
  Resize(a, 3, 2, 2);
  EXPECT_EQ(a.NextState(3, 2), 3);
  EXPECT_EQ(a.Output(3, 2), 2);
  a.Clear();
  EXPECT_EQ(a.NextState(3, 2), 0);
  EXPECT_EQ(a.Output(3, 2), 0);
  EXPECT_EQ(a.GetStatus(), 0);
  EXPECT_EQ(a.GetStateCount(), 3);
}

TEST(MealyAutomatonTest, GetCellWithBadInputWritesOnlyNext) {
  TMealyAutomaton a = MakeMealy(2, {{{2, 1}, {1, 2}}, {{1, 1}, {2, 2}}});
  TNumber next = 77, out = 77;
  EXPECT_EQ(a.GetCell(1, 3, next, out), -1);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(out, 77);
  EXPECT_EQ(a.GetStatus(), -1);
  EXPECT_EQ(a.GetCell(1, 2, next, out), 0);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(a.GetStatus(), 0);
}

TEST(MealyAutomatonTest, CurrentLookupsUseTheCurrentStateAndRejectInputZero) {
  TMealyAutomaton a = MakeMealy(3, {{{2, 1}}, {{1, 3}}});
  ASSERT_EQ(a.SetCurrentState(2), 0);
  EXPECT_EQ(a.CurrentOutput(1), 3);
  EXPECT_EQ(a.CurrentNextState(1), 1);
  EXPECT_EQ(a.CurrentOutput(0), 0);
  EXPECT_EQ(a.GetStatus(), -1);
}

struct StepCase {
  const char* name;
  int input;
  int result, status;
  int next, output;  // delivered
  int stateAfter;
};

// From state 2 of: state 1: 2/1, 0/0, 1/1; state 2: 0/2, 1/1, 2/2.
// Input 3 of state 2 is rewritten below to lead to state 3 of a larger size.
class MealyStepTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(MealyStepTest, DeliversTheCellAndMovesUnlessUndefined) {
  const StepCase& c = GetParam();
  TMealyAutomaton a;
  Resize(a, 3, 3, 2);
  ASSERT_EQ(a.SetCell(2, 3, 3, 2), 0);
  Resize(a, 2, 3, 2);
  ASSERT_EQ(a.SetCell(1, 1, 2, 1), 0);
  ASSERT_EQ(a.SetCell(1, 3, 1, 1), 0);
  ASSERT_EQ(a.SetCell(2, 1, 0, 2), 0);
  ASSERT_EQ(a.SetCell(2, 2, 1, 1), 0);
  ASSERT_EQ(a.SetCurrentState(2), 0);
  TNumber next = 99, out = 99;
  EXPECT_EQ(a.Step(N(c.input), next, out), c.result);
  EXPECT_EQ(a.GetStatus(), c.status);
  EXPECT_EQ(next, c.next);
  EXPECT_EQ(out, c.output);
  EXPECT_EQ(a.GetCurrentState(), c.stateAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MealyStepTest,
    ::testing::Values(StepCase{"Moves", 2, 0, 0, 1, 1, 1},
                      StepCase{"UndefinedNextStaysWithOutput", 1, 0, 0, 0, 2, 2},
                      StepCase{"BadInputFailsWithoutMoving", 4, -1, -1, 0, 99, 2},
                      StepCase{"InputZeroFails", 0, -1, -1, 0, 99, 2},
                      StepCase{"NextAboveCountStaysButSucceeds", 3, 0, -1, 3, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Moore -----------------------------------------------------------------------

struct MooreStoreCase {
  const char* name;
  bool mark;  // SetStateOutput, else SetNextState
  int state, input, value;
  bool stored;
};

class MooreStoreTest : public ::testing::TestWithParam<MooreStoreCase> {};

TEST_P(MooreStoreTest, StoresOnlyValuesWithinTheCounts) {
  const MooreStoreCase& c = GetParam();
  TMooreAutomaton a;
  Resize(a, 3, 2, 2);
  ASSERT_EQ(a.SetStateOutput(3, 1), 0);
  ASSERT_EQ(a.SetNextState(1, 2, 2), 0);
  const TMooreOutputs marks = a.GetOutputs();
  const TMooreTransitions transitions = a.GetTransitions();
  const int result = c.mark ? a.SetStateOutput(N(c.state), N(c.value))
                            : a.SetNextState(N(c.state), N(c.input), N(c.value));
  EXPECT_EQ(result, c.stored ? 0 : -1);
  EXPECT_EQ(a.GetStatus(), result);
  if (!c.stored) {
    EXPECT_EQ(a.GetOutputs(), marks);
    EXPECT_EQ(a.GetTransitions(), transitions);
  } else if (c.mark) {
    EXPECT_EQ(a.GetOutputs()[c.state], c.value);
  } else {
    EXPECT_EQ(a.GetTransitions()[c.input][c.state], c.value);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, MooreStoreTest,
                         ::testing::Values(MooreStoreCase{"Mark", true, 3, 0, 2, true},
                                           MooreStoreCase{"MarkUndefined", true, 3, 0, 0, true},
                                           MooreStoreCase{"MarkAboveCount", true, 3, 0, 3, false},
                                           MooreStoreCase{"MarkOfBadState", true, 4, 0, 1, false},
                                           MooreStoreCase{"Next", false, 1, 2, 3, true},
                                           MooreStoreCase{"NextUndefined", false, 1, 2, 0, true},
                                           MooreStoreCase{"NextAboveCount", false, 1, 2, 4, false},
                                           MooreStoreCase{"NextOfBadInput", false, 1, 3, 1, false},
                                           MooreStoreCase{"NextOfBadState", false, 4, 1, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MooreOutputCase {
  const char* name;
  int state, input;
  int output, status;
};

// Marks 2, 0, 1; state 1 goes to 3 on input 1 and is undefined on input 2.
class MooreOutputTest : public ::testing::TestWithParam<MooreOutputCase> {};

TEST_P(MooreOutputTest, GivesTheMarkOfTheStateReachedOrItsOwn) {
  const MooreOutputCase& c = GetParam();
  const TMooreAutomaton a = MakeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
  EXPECT_EQ(a.Output(N(c.state), N(c.input)), c.output);
  EXPECT_EQ(a.GetStatus(), c.status);
}

INSTANTIATE_TEST_SUITE_P(Cases, MooreOutputTest,
                         ::testing::Values(MooreOutputCase{"OwnMark", 1, 0, 2, 0},
                                           MooreOutputCase{"MarkOfStateReached", 1, 1, 1, 0},
                                           MooreOutputCase{"UndefinedGivesOwnMark", 1, 2, 2, 0},
                                           MooreOutputCase{"InputAboveCount", 1, 3, 2, -1},
                                           MooreOutputCase{"InputAtTableLimit", 1, 33, 2, -1},
                                           MooreOutputCase{"InputAboveTable", 1, 34, 0, -1},
                                           MooreOutputCase{"BadState", 4, 0, 0, -1},
                                           MooreOutputCase{"StateZero", 0, 1, 0, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MooreAutomatonTest, StepOnUndefinedTransitionDeliversOwnMarkAndStays) {
  TMooreAutomaton a = MakeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
  TNumber next = 99, out = 99;
  EXPECT_EQ(a.Step(2, next, out), 0);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(out, 2);
  EXPECT_EQ(a.GetCurrentState(), 1);
  EXPECT_EQ(a.Step(1, next, out), 0);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(a.GetCurrentState(), 3);
}

TEST(MooreAutomatonTest, CallsThroughTheBaseReachTheMooreCode) {
  TMooreAutomaton moore = MakeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
  TAutomaton& a = moore;
  EXPECT_EQ(a.CurrentOutput(0), 2);  // the Mealy kind refuses input 0
  EXPECT_EQ(a.GetStatus(), 0);
  TNumber next = 0, out = 0;
  EXPECT_EQ(a.CurrentCell(1, next, out), 0);
  EXPECT_EQ(next, 3);
  EXPECT_EQ(out, 1);
  EXPECT_EQ(a.CurrentNextState(2), 0);
  // GetCell stops after a failed NextState even though Output would answer.
  out = 77;
  EXPECT_EQ(a.GetCell(1, 3, next, out), -1);
  EXPECT_EQ(next, 0);
  EXPECT_EQ(out, 77);
}

TEST(MooreAutomatonTest, ClearZeroesMarksAndTransitionsButKeepsCounts) {
  TMooreAutomaton a = MakeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
  a.Clear();
  EXPECT_EQ(a.GetOutputs(), TMooreOutputs{});
  EXPECT_EQ(a.GetTransitions(), TMooreTransitions{});
  EXPECT_EQ(a.GetStateCount(), 3);
  EXPECT_EQ(a.GetInputCount(), 2);
  EXPECT_EQ(a.GetOutputCount(), 2);
  a.Reset();
  EXPECT_EQ(a.GetStateCount(), 0);
}

TEST(MooreAutomatonTest, WholeValueCopyKeepsKindAndTables) {
  const TMooreAutomaton source = MakeMoore(2, {2, 0, 1}, {{3, 0}, {1, 1}, {2, 2}});
  TMooreAutomaton copy;
  copy = source;
  EXPECT_EQ(copy.GetOutputs(), source.GetOutputs());
  EXPECT_EQ(copy.GetTransitions(), source.GetTransitions());
  const TAutomaton& base = copy;
  EXPECT_EQ(base.CurrentOutput(0), 2);
}

}  // namespace
}  // namespace kviral
