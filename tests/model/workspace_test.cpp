#include "model/workspace.h"

#include <gtest/gtest.h>

#include "model/conversion.h"
#include "model/minimize.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;
using test::marksOf;
using test::rowsOf;

TEST(WorkspaceTest, AtStartAllFourAreBuiltFromTheDefaultMealy) {
  const Workspace w = Workspace::atStart();
  EXPECT_EQ(rowsOf(w.mealy), (test::MealyRows{{{0, 0}}}));
  EXPECT_EQ(marksOf(w.moore), std::vector<int>{0});
  EXPECT_EQ(rowsOf(w.moore), (test::MooreRows{{0}}));
  EXPECT_EQ(rowsOf(w.minMealy), (test::MealyRows{{{1, 0}}}));
  EXPECT_EQ(marksOf(w.minMoore), std::vector<int>{0});
  EXPECT_EQ(rowsOf(w.minMoore), (test::MooreRows{{1}}));
  for (const AutomatonInfo& info : Automata) {
    EXPECT_TRUE(w.isBuilt(info.id)) << info.name;
    EXPECT_EQ(w.visit(info.id, [](const auto& a) { return a.counts(); }), (Counts{1, 1, 1}));
  }
}

// visit hands over the member the id names, of its own type.
TEST(WorkspaceTest, VisitAndIsBuiltReachTheAutomatonTheIdNames) {
  Workspace w;
  w.moore.resize({1, 1, 1});
  w.minMoore.resize({2, 1, 1});
  const std::array<const void*, AutomatonCount> members = {&w.mealy, &w.moore, &w.minMealy,
                                                           &w.minMoore};
  for (const AutomatonInfo& info : Automata) {
    const auto [address, isMoore] = w.visit(info.id, [](const auto& a) {
      return std::pair{static_cast<const void*>(&a),
                       std::is_same_v<std::decay_t<decltype(a)>, MooreAutomaton>};
    });
    EXPECT_EQ(address, members[static_cast<std::size_t>(info.id)]) << info.name;
    EXPECT_EQ(isMoore, info.kind == AutomatonKind::Moore) << info.name;
    EXPECT_EQ(w.isBuilt(info.id), info.kind == AutomatonKind::Moore) << info.name;
  }
}

// A Mealy automaton whose Moore form has more states than it: 3 against 5.
MealyAutomaton exampleMealy() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}});
}

TEST(WorkspaceTest, EnterReplacesOnlyTheEnteredAutomatonOfItsKind) {
  const Workspace start = Workspace::atStart();
  const MooreAutomaton moore = makeMoore(2, {2, 1}, {{0, 2}, {1, 0}});

  Workspace w = start;
  w.enter(exampleMealy());
  EXPECT_EQ(w.mealy, exampleMealy());
  EXPECT_EQ(w.moore, start.moore);
  EXPECT_EQ(w.minMealy, start.minMealy);
  EXPECT_EQ(w.minMoore, start.minMoore);

  w = start;
  w.enter(moore);
  EXPECT_EQ(w.moore, moore);
  EXPECT_EQ(w.mealy, start.mealy);
  EXPECT_EQ(w.minMealy, start.minMealy);
  EXPECT_EQ(w.minMoore, start.minMoore);

  // A not-sized automaton is entered as it is.
  w.enter(MooreAutomaton{});
  EXPECT_FALSE(w.isBuilt(AutomatonId::Moore));
}

TEST(WorkspaceTest, DirectionStartsFromTheAutomatonsKind) {
  EXPECT_EQ(kindOf(AnyAutomaton{exampleMealy()}), AutomatonKind::Mealy);
  EXPECT_EQ(kindOf(AnyAutomaton{MealyAutomaton{}}), AutomatonKind::Mealy);
  EXPECT_EQ(kindOf(AnyAutomaton{makeMoore(1, {1}, {{1}})}), AutomatonKind::Moore);
  EXPECT_EQ(kindOf(AnyAutomaton{MooreAutomaton{}}), AutomatonKind::Moore);
}

TEST(WorkspaceTest, MealyToMooreReplacesTheMooreSideAndMinimisesBeforeConverting) {
  Workspace w;
  w.mealy = exampleMealy();
  w.moore = makeMoore(1, {1, 1, 1, 1, 1, 1, 1}, {{7}, {1}, {2}, {3}, {4}, {5}, {6}});
  EXPECT_TRUE(w.process(AutomatonKind::Mealy).allBuilt());

  EXPECT_EQ(w.mealy, exampleMealy());
  EXPECT_EQ(std::optional(w.moore), mealyToMoore(exampleMealy()));
  EXPECT_EQ(w.minMealy, minimize(exampleMealy()));
  EXPECT_EQ(w.minMealy.stateCount(), 3);
  EXPECT_EQ(w.minMoore.stateCount(), 5);  // one state per (state, entering output)
}

TEST(WorkspaceTest, MooreToMealyReplacesTheMealySide) {
  Workspace w;
  w.moore = makeMoore(2, {2, 1}, {{0, 2}, {1, 0}});
  w.mealy = exampleMealy();
  EXPECT_TRUE(w.process(AutomatonKind::Moore).allBuilt());
  EXPECT_EQ(rowsOf(w.mealy), (test::MealyRows{{{0, 2}, {2, 1}}, {{1, 2}, {0, 1}}}));
  EXPECT_EQ(rowsOf(w.minMoore), (test::MooreRows{{1, 2}, {1, 2}}));
  // The two Moore states differ only in their own marks, which a Mealy
  // automaton cannot see: they merge.
  EXPECT_EQ(rowsOf(w.minMealy), (test::MealyRows{{{1, 2}, {1, 1}}}));
}

TEST(WorkspaceTest, ProcessingTwiceGivesTheSameFourAutomata) {
  for (const AutomatonKind d : {AutomatonKind::Mealy, AutomatonKind::Moore}) {
    Workspace w;
    w.mealy = exampleMealy();
    w.moore = makeMoore(2, {2, 1, 0}, {{0, 2}, {3, 0}, {1, 3}});
    w.process(d);
    const Workspace first = w;
    w.process(d);
    EXPECT_EQ(w.mealy, first.mealy);
    EXPECT_EQ(w.moore, first.moore);
    EXPECT_EQ(w.minMealy, first.minMealy);
    EXPECT_EQ(w.minMoore, first.minMoore);
  }
}

// --- Failed conversions --------------------------------------------------------------

// 128 states in a cycle, each entered with outputs 1 and 2: 256 pairs. When
// distinct, state 128 answers differently on input 1, so no two states are
// equivalent and the minimised automaton needs 256 pairs as well.
MealyAutomaton ringOf128(bool distinct) {
  test::MealyRows rows = rowsOf(test::cycleEnteredWith(128, 2));
  if (distinct) std::swap(rows.back()[0].output, rows.back()[1].output);
  return makeMealy(2, rows);
}

struct FailureCase {
  const char* name;
  AutomatonKind direction;
  void (*enter)(Workspace&);
  std::array<bool, AutomatonCount> failed;      // Mealy, Moore, MinMealy, MinMoore
  std::array<int, AutomatonCount> stateCounts;  // 0: emptied
};

void PrintTo(const FailureCase& c, std::ostream* os) {
  *os << c.name;
}

class WorkspaceFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WorkspaceFailureTest, FailedTargetsAreEmptiedAndReportedTheRestBuilt) {
  const FailureCase& c = GetParam();
  Workspace w = Workspace::atStart();  // every automaton holds something
  c.enter(w);
  const ProcessResult result = w.process(c.direction);
  for (const AutomatonInfo& info : Automata) {
    SCOPED_TRACE(std::string(info.cliName));
    const auto k = static_cast<std::size_t>(info.id);
    EXPECT_EQ(result.hasFailed(info.id), c.failed[k]);
    EXPECT_EQ(w.visit(info.id, [](const auto& a) { return a.stateCount(); }), c.stateCounts[k]);
    EXPECT_EQ(w.isBuilt(info.id), c.stateCounts[k] != 0);
  }
  EXPECT_FALSE(result.allBuilt());
  // Emptied means not sized at all, nothing stale left behind.
  for (const AutomatonInfo& info : Automata) {
    if (!result.hasFailed(info.id)) continue;
    w.visit(info.id,
            [&](const auto& a) { EXPECT_EQ(a, std::decay_t<decltype(a)>{}) << info.name; });
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkspaceFailureTest,
                         ::testing::Values(
                             // All 128 states are equivalent: the minimised one converts.
                             FailureCase{"MooreNeedsTooManyStates",
                                         AutomatonKind::Mealy,
                                         [](Workspace& w) { w.mealy = ringOf128(false); },
                                         {false, true, false, false},
                                         {128, 0, 1, 2}},
                             FailureCase{"BothMooreNeedTooManyStates",
                                         AutomatonKind::Mealy,
                                         [](Workspace& w) { w.mealy = ringOf128(true); },
                                         {false, true, false, true},
                                         {128, 0, 128, 0}},
                             FailureCase{"UnsizedMealy",
                                         AutomatonKind::Mealy,
                                         [](Workspace& w) { w.mealy = {}; },
                                         {false, true, false, true},
                                         {0, 0, 0, 0}},
                             FailureCase{"UnsizedMoore",
                                         AutomatonKind::Moore,
                                         [](Workspace& w) { w.moore = {}; },
                                         {true, false, true, false},
                                         {0, 0, 0, 0}}),
                         [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ProcessResultTest, AllBuiltOnlyWhenNothingFailed) {
  ProcessResult result;
  EXPECT_TRUE(result.allBuilt());
  for (const AutomatonInfo& info : Automata) {
    ProcessResult one;
    one.failed[static_cast<std::size_t>(info.id)] = true;
    EXPECT_FALSE(one.allBuilt()) << info.name;
    for (const AutomatonInfo& other : Automata) {
      EXPECT_EQ(one.hasFailed(other.id), other.id == info.id);
    }
  }
}

}  // namespace
}  // namespace kviral
