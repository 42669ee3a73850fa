// What the conversions, the minimisation and processing record when asked:
// the worked examples written out by hand, then on random tables that a
// trace changes nothing, that the recorded passes are those of the
// reference loop, and that pairs, taken outputs and the mapping agree with
// the automata made.
#include <gtest/gtest.h>

#include <random>

#include "model/conversion.h"
#include "model/minimize.h"
#include "model/workspace.h"
#include "tests/model/model_builders.h"
#include "tests/model/reference_minimize.h"

namespace kviral {

void PrintTo(const TracedPair& traced, std::ostream* out) {
  *out << "(" << int(traced.pair.state) << "," << int(traced.pair.output) << ") source "
       << int(traced.source) << " input " << int(traced.input);
}
void PrintTo(const TakenOutput& taken, std::ostream* out) {
  *out << "{next " << int(taken.next) << ", output " << int(taken.output) << ", from "
       << int(taken.from) << "}";
}

namespace {

using test::makeMealy;
using test::makeMoore;
using Numbers = std::vector<Number>;
using Pairs = std::vector<TracedPair>;

constexpr PairSource Entered = PairSource::Entered;
constexpr PairSource NotEntered = PairSource::NotEntered;
constexpr PairSource NoNextState = PairSource::NoNextState;

// A pass as written by hand: signatures row by state, then the classes.
struct Pass {
  Numbers signatures;
  Numbers classes;
};

void expectPasses(const MinimizationTrace& trace, const std::vector<Pass>& expected) {
  ASSERT_EQ(trace.passes.size(), expected.size());
  for (std::size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE("pass " + std::to_string(k + 1));
    EXPECT_EQ(trace.passes[k].signatures, expected[k].signatures);
    EXPECT_EQ(trace.passes[k].classes, expected[k].classes);
  }
}

// --- Worked examples (conversion_test.cpp and minimize_test.cpp) --------------------

// State 1 goes under 1 to 2 with 1 and under 2 to 3 with 2; state 2 under 1
// to itself with 2 and under 2 to 1 with 1; state 3 has nothing under 1 and
// goes under 2 to 1 with 1.
MealyAutomaton conversionExample() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}});
}

TEST(ConversionTraceTest, WorkedExamplePairs) {
  MealyToMooreTrace trace;
  ASSERT_TRUE(mealyToMoore(conversionExample(), &trace));
  // Entered: 2 with 1 and with 2, 3 with 2, 1 with 1; then (3, 0) for the
  // cell of state 3 under input 1.
  EXPECT_EQ(trace.pairs, (Pairs{{{1, 1}, Entered, 0},
                                {{2, 1}, Entered, 0},
                                {{2, 2}, Entered, 0},
                                {{3, 2}, Entered, 0},
                                {{3, 0}, NoNextState, 1}}));
  EXPECT_FALSE(trace.tooMany);
}

TEST(ConversionTraceTest, EveryPairSource) {
  MealyToMooreTrace trace;
  // Nothing enters state 2.
  ASSERT_TRUE(mealyToMoore(makeMealy(1, {{{3, 1}}, {{1, 1}}, {{3, 1}}}), &trace));
  EXPECT_EQ(trace.pairs,
            (Pairs{{{1, 1}, Entered, 0}, {{2, 0}, NotEntered, 0}, {{3, 1}, Entered, 0}}));
  // Output 3 without next state under input 1.
  ASSERT_TRUE(mealyToMoore(makeMealy(3, {{{0, 3}, {1, 1}}}), &trace));
  EXPECT_EQ(trace.pairs, (Pairs{{{1, 1}, Entered, 0}, {{1, 3}, NoNextState, 1}}));
}

TEST(ConversionTraceTest, TooManyPairsKeepsThoseTaken) {
  // 128 states in a cycle, each entered with outputs 1 and 2: 256 pairs.
  MealyToMooreTrace trace;
  EXPECT_FALSE(mealyToMoore(test::cycleEnteredWith(128, 2), &trace));
  EXPECT_TRUE(trace.tooMany);
  ASSERT_EQ(trace.pairs.size(), std::size_t(MaxTableSize));
  EXPECT_EQ(trace.pairs.back().pair, (StatePair{128, 1}));
}

TEST(ConversionTraceTest, MooreToMealyTakesTheMarkOfTheStateMovedTo) {
  // Marks 2 and 1; state 1 has nothing under 1, state 2 nothing under 2.
  MooreToMealyTrace trace;
  ASSERT_TRUE(mooreToMealy(makeMoore(2, {2, 1}, {{0, 2}, {1, 0}}), &trace));
  EXPECT_EQ(trace.counts, (Counts{2, 2, 2}));
  EXPECT_EQ(trace.marks, (Numbers{2, 1}));
  EXPECT_EQ(trace.cells, (std::vector<TakenOutput>{{0, 2, 1}, {2, 1, 2}, {1, 2, 1}, {0, 1, 2}}));
}

TEST(MinimizationTraceTest, WorkedExampleMealy) {
  const MealyAutomaton a = makeMealy(
      2,
      {{{2, 1}, {3, 1}}, {{4, 2}, {1, 1}}, {{4, 2}, {1, 1}}, {{4, 1}, {0, 2}}, {{1, 1}, {2, 2}}});
  MinimizationTrace trace;
  minimize(a, &trace);
  EXPECT_EQ(trace.counts, (Counts{5, 2, 2}));
  EXPECT_EQ(trace.start, (Numbers{1, 1, 1, 1, 1}));
  expectPasses(trace, {
                          // The output rows: 1 1 | 2 1 | 2 1 | 1 2 | 1 2.
                          {{1, 1, 2, 1, 2, 1, 1, 2, 1, 2}, {1, 2, 2, 3, 3}},
                          // Successors' classes in P1 (state 4 stays under 2):
                          // K3 splits, 5 going to K1 and K2.
                          {{2, 2, 3, 1, 3, 1, 3, 3, 1, 2}, {1, 2, 2, 3, 4}},
                          // The same classes in P2: nothing changes.
                          {{2, 2, 3, 1, 3, 1, 3, 3, 1, 2}, {1, 2, 2, 3, 4}},
                      });
  // Only state 5 (class 4) enters nothing else's way: it goes.
  EXPECT_EQ(trace.removed, (Numbers{4}));
  EXPECT_EQ(trace.newState, (Numbers{1, 2, 2, 3, 0}));
}

TEST(MinimizationTraceTest, WorkedExampleMoore) {
  const MooreAutomaton a = makeMoore(2, {1, 2, 2, 1, 0}, {{2, 3}, {4, 1}, {4, 1}, {4, 0}, {1, 5}});
  MinimizationTrace trace;
  minimize(a, &trace);
  // Marks 1, 2, 0 in order of appearance.
  EXPECT_EQ(trace.start, (Numbers{1, 2, 2, 1, 3}));
  expectPasses(trace, {
                          // The successors' marks (state 4 under 2 and state 5
                          // under 2 keep their own): K1 splits into 1 and 4.
                          {{2, 2, 1, 1, 1, 1, 1, 1, 1, 0}, {1, 3, 3, 2, 4}},
                          {{3, 3, 2, 1, 2, 1, 2, 2, 1, 4}, {1, 3, 3, 2, 4}},
                      });
  EXPECT_EQ(trace.removed, (Numbers{4}));
  EXPECT_EQ(trace.newState, (Numbers{1, 3, 3, 2, 0}));
}

// The whole run on the conversion example, every step by hand.
TEST(ProcessTraceTest, WorkedExampleMealyToMoore) {
  Workspace w;
  w.mealy = conversionExample();
  ProcessTrace trace;
  ASSERT_TRUE(w.process(AutomatonKind::Mealy, &trace).allBuilt());
  EXPECT_EQ(trace.direction, AutomatonKind::Mealy);
  EXPECT_EQ(trace.toMoore[0].pairs.size(), 5u);

  // The outputs tell all three states apart at once; a second pass confirms.
  const MinimizationTrace& mealy = trace.minimizations[0];
  EXPECT_EQ(mealy.start, (Numbers{1, 1, 1}));
  expectPasses(mealy, {{{1, 2, 2, 1, 0, 1}, {1, 2, 3}}, {{2, 3, 2, 1, 3, 1}, {1, 2, 3}}});
  EXPECT_EQ(mealy.removed, Numbers{});
  EXPECT_EQ(mealy.newState, (Numbers{1, 2, 3}));

  // The minimised Mealy automaton has a self-loop without output in state 3
  // where the cell was undefined: (3, 0) is now entered, and comes before
  // (3, 2).
  EXPECT_EQ(trace.toMoore[1].pairs, (Pairs{{{1, 1}, Entered, 0},
                                           {{2, 1}, Entered, 0},
                                           {{2, 2}, Entered, 0},
                                           {{3, 0}, Entered, 0},
                                           {{3, 2}, Entered, 0}}));

  // Moore states 1..5 marked 1 1 2 0 2, going 2 5 | 3 1 | 3 1 | - 1 | 4 1.
  const MinimizationTrace& moore = trace.minimizations[1];
  EXPECT_EQ(moore.start, (Numbers{1, 1, 2, 3, 2}));
  expectPasses(moore, {{{1, 2, 2, 1, 2, 1, 0, 1, 0, 1}, {1, 2, 3, 5, 4}},
                       {{2, 4, 3, 1, 3, 1, 5, 1, 5, 1}, {1, 2, 3, 5, 4}}});
  EXPECT_EQ(moore.removed, Numbers{});
  EXPECT_EQ(moore.newState, (Numbers{1, 2, 3, 5, 4}));
  EXPECT_EQ(w.minMoore.stateCount(), 5);
  EXPECT_EQ(w.minMoore.mark(4), 2);  // old state 5
}

TEST(ProcessTraceTest, MooreToMealyFillsTheMealySteps) {
  Workspace w;
  w.moore = makeMoore(2, {2, 1}, {{0, 2}, {1, 0}});
  ProcessTrace trace;
  w.process(AutomatonKind::Moore, &trace);
  EXPECT_EQ(trace.direction, AutomatonKind::Moore);
  EXPECT_EQ(trace.toMealy[0].cells.size(), 4u);
  EXPECT_EQ(trace.toMealy[1].counts, w.minMoore.counts());
  EXPECT_EQ(trace.minimizations[0].counts, w.moore.counts());
  EXPECT_TRUE(trace.toMoore[0].pairs.empty());
}

// --- Random tables ----------------------------------------------------------------

// The partitions of the reference loop pass by pass: the signatures each
// pass splits by and the classes after it.
template <typename Automaton>
std::vector<Pass> referencePasses(const Automaton& a) {
  const int states = a.stateCount();
  const int inputs = a.inputCount();
  test::PartitionTable table{};
  int classes = 0;
  std::vector<int> classOfMark(MaxTableSize + 1, 0);
  for (int q = 1; q <= states; ++q) {
    if constexpr (std::is_same_v<Automaton, MealyAutomaton>) {
      table.classOf(q) = 1;
      classes = 1;
      for (int x = 1; x <= inputs; ++x) table.signature(x, q) = a.output(q, x);
    } else {
      int& c = classOfMark[a.mark(q)];
      if (c == 0) c = ++classes;
      table.classOf(q) = static_cast<Number>(c);
      for (int x = 1; x <= inputs; ++x) table.signature(x, q) = a.stepOutput(q, x);
    }
  }
  std::vector<Pass> passes;
  test::PartitionTable previous;
  do {
    previous = table;
    Pass pass;
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) pass.signatures.push_back(table.signature(x, q));
    }
    test::refinePartition(table, classes, states, inputs);
    for (int q = 1; q <= states; ++q) pass.classes.push_back(table.classOf(q));
    passes.push_back(pass);
    for (int q = 1; q <= states; ++q) {
      for (int x = 1; x <= inputs; ++x) {
        const Number next = a.next(q, x);
        table.signature(x, q) = next != 0 ? next : static_cast<Number>(q);
      }
    }
    test::mapSignaturesToClasses(table, states, inputs);
  } while (!test::samePartition(previous, table, states, inputs));
  return passes;
}

int successor(const MealyAutomaton& a, int q, int x) {
  return a.next(q, x) != 0 ? a.next(q, x) : q;
}
int successor(const MooreAutomaton& a, int q, int x) {
  return a.next(q, x) != 0 ? a.next(q, x) : q;
}

// Each kept state's row lands on the new state's row; the removed states
// are those of the removed classes of the last partition.
template <typename Automaton>
void expectMappingAgrees(const Automaton& a, const Automaton& minimal,
                         const MinimizationTrace& trace) {
  const Numbers& last = trace.passes.back().classes;
  for (int q = 1; q <= a.stateCount(); ++q) {
    const Number now = trace.newState[q - 1];
    const bool removed =
        std::find(trace.removed.begin(), trace.removed.end(), last[q - 1]) != trace.removed.end();
    ASSERT_EQ(now == 0, removed) << "state " << q;
    if (removed) continue;
    ASSERT_LE(now, minimal.stateCount());
    if constexpr (std::is_same_v<Automaton, MooreAutomaton>) {
      EXPECT_EQ(minimal.mark(now), a.mark(q));
    }
    for (int x = 1; x <= a.inputCount(); ++x) {
      EXPECT_EQ(minimal.next(now, x), trace.newState[successor(a, q, x) - 1]) << q << "," << x;
      if constexpr (std::is_same_v<Automaton, MealyAutomaton>) {
        EXPECT_EQ(minimal.output(now, x), a.output(q, x));
      }
    }
  }
  EXPECT_EQ(*std::max_element(trace.newState.begin(), trace.newState.end()), minimal.stateCount());
}

template <typename Automaton>
void expectTracedMinimization(const Automaton& a) {
  MinimizationTrace trace;
  const Automaton traced = minimize(a, &trace);
  ASSERT_EQ(traced, minimize(a));
  const std::vector<Pass> reference = referencePasses(a);
  ASSERT_NO_FATAL_FAILURE(expectPasses(trace, reference));
  expectMappingAgrees(a, traced, trace);
}

TEST(MinimizationTraceTest, RandomTablesPassByPassAsTheReference) {
  std::mt19937 rng(7);
  for (int round = 0; round < 400; ++round) {
    SCOPED_TRACE(round);
    const int states = test::uniform(rng, 1, round % 5 == 0 ? 33 : 8);
    const int inputs = test::uniform(rng, 1, round % 7 == 0 ? 33 : 3);
    const int outputs = test::uniform(rng, 1, 3);
    const double undefined = test::uniform(rng, 0, 4) / 10.0;
    expectTracedMinimization(test::randomMealy(rng, states, inputs, outputs, undefined));
    expectTracedMinimization(test::randomMoore(rng, states, inputs, outputs, undefined));
    if (HasFatalFailure()) return;
  }
}

// Each pair says truly where it came from, in the order of the Moore states.
void expectPairsAgree(const MealyAutomaton& a, const MealyToMooreTrace& trace,
                      const std::optional<MooreAutomaton>& moore) {
  const std::optional<std::vector<StatePair>> pairs = statePairs(a);
  ASSERT_EQ(pairs.has_value(), !trace.tooMany);
  ASSERT_EQ(moore.has_value(), !trace.tooMany);
  for (std::size_t k = 0; k < trace.pairs.size(); ++k) {
    const TracedPair& traced = trace.pairs[k];
    const int state = traced.pair.state;
    if (pairs) {
      EXPECT_EQ((*pairs)[k], traced.pair);
    }
    if (moore) {
      EXPECT_EQ(moore->mark(static_cast<int>(k + 1)), traced.pair.output);
    }
    bool entered = false;
    bool enteredAtAll = false;
    for (int q = 1; q <= a.stateCount(); ++q) {
      for (int x = 1; x <= a.inputCount(); ++x) {
        enteredAtAll = enteredAtAll || a.next(q, x) == state;
        entered = entered || a.cell(q, x) == MealyCell{traced.pair.state, traced.pair.output};
      }
    }
    switch (traced.source) {
      case PairSource::Entered:
        EXPECT_TRUE(entered) << k;
        break;
      case PairSource::NotEntered:
        EXPECT_FALSE(enteredAtAll) << k;
        EXPECT_EQ(traced.pair.output, 0);
        break;
      case PairSource::NoNextState:
        EXPECT_EQ(a.cell(state, traced.input), (MealyCell{0, traced.pair.output})) << k;
        break;
    }
  }
}

TEST(ConversionTraceTest, RandomTablesPairsAndTakenOutputsAgree) {
  std::mt19937 rng(8);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const double undefined = test::uniform(rng, 0, 4) / 10.0;
    const MealyAutomaton mealy =
        test::randomMealy(rng, test::uniform(rng, 1, 12), test::uniform(rng, 1, 4),
                          test::uniform(rng, 1, 4), undefined);
    MealyToMooreTrace pairs;
    const std::optional<MooreAutomaton> moore = mealyToMoore(mealy, &pairs);
    ASSERT_EQ(moore, mealyToMoore(mealy));
    expectPairsAgree(mealy, pairs, moore);

    const MooreAutomaton source =
        test::randomMoore(rng, test::uniform(rng, 1, 33), test::uniform(rng, 1, 33),
                          test::uniform(rng, 1, 33), undefined);
    MooreToMealyTrace taken;
    const std::optional<MealyAutomaton> target = mooreToMealy(source, &taken);
    ASSERT_EQ(target, mooreToMealy(source));
    ASSERT_EQ(taken.cells.size(), std::size_t(source.stateCount() * source.inputCount()));
    for (int q = 1; q <= source.stateCount(); ++q) {
      EXPECT_EQ(taken.marks[q - 1], source.mark(q));
      for (int x = 1; x <= source.inputCount(); ++x) {
        const TakenOutput& cell =
            taken.cells[static_cast<std::size_t>((q - 1) * source.inputCount() + x - 1)];
        EXPECT_EQ(cell.next, target->next(q, x));
        EXPECT_EQ(cell.output, target->output(q, x));
        EXPECT_EQ(cell.from, cell.next != 0 ? cell.next : q);
        EXPECT_EQ(cell.output, source.mark(cell.from));
      }
    }
  }
}

TEST(ProcessTraceTest, RandomRunsTracedMakeTheSameAutomata) {
  std::mt19937 rng(9);
  for (int round = 0; round < 200; ++round) {
    SCOPED_TRACE(round);
    const double undefined = test::uniform(rng, 0, 4) / 10.0;
    Workspace plain;
    AutomatonKind direction = AutomatonKind::Mealy;
    if (round % 2 == 0) {
      plain.mealy = test::randomMealy(rng, test::uniform(rng, 1, 14), test::uniform(rng, 1, 5),
                                      test::uniform(rng, 1, 4), undefined);
    } else {
      direction = AutomatonKind::Moore;
      plain.moore = test::randomMoore(rng, test::uniform(rng, 1, 33), test::uniform(rng, 1, 33),
                                      test::uniform(rng, 1, 33), undefined);
    }
    Workspace traced = plain;
    ProcessTrace trace;
    const ProcessResult result = plain.process(direction);
    EXPECT_EQ(traced.process(direction, &trace).failed, result.failed);
    EXPECT_EQ(traced.mealy, plain.mealy);
    EXPECT_EQ(traced.moore, plain.moore);
    EXPECT_EQ(traced.minMealy, plain.minMealy);
    EXPECT_EQ(traced.minMoore, plain.minMoore);
    // The second minimisation starts from what the second conversion made.
    if (direction == AutomatonKind::Mealy) {
      EXPECT_EQ(trace.minimizations[0].counts, plain.mealy.counts());
      EXPECT_EQ(trace.toMoore[1].tooMany, result.hasFailed(AutomatonId::MinMoore));
      if (!trace.toMoore[1].tooMany) {
        EXPECT_EQ(trace.minimizations[1].counts.states, int(trace.toMoore[1].pairs.size()));
      }
    } else {
      EXPECT_EQ(trace.minimizations[0].counts, plain.moore.counts());
      EXPECT_EQ(trace.minimizations[1].counts, plain.minMoore.counts());
    }
  }
}

}  // namespace
}  // namespace kviral
