// The four automata of a processing run must answer every input word from
// state 1 with the same output word, and the minimised ones must have no two
// equivalent states. Checked on many random automata, partial ones included.
#include <gtest/gtest.h>

#include <random>

#include "model/conversion.h"
#include "model/word.h"
#include "model/workspace.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

std::vector<std::vector<int>> randomWords(std::mt19937& rng, int inputs) {
  std::vector<std::vector<int>> words(20);
  for (auto& word : words) {
    word.resize(test::uniform(rng, 1, 60));
    for (int& x : word) x = test::uniform(rng, 1, inputs);
  }
  return words;
}

Number stepOutput(const MealyAutomaton& a, int state, int input) {
  return a.output(state, input);
}
Number stepOutput(const MooreAutomaton& a, int state, int input) {
  return a.stepOutput(state, input);
}

// Table filling: two states are told apart by their outputs (Mealy: the
// output of some input; Moore: the own mark, which is what the minimisation
// of that kind keeps apart) or by successors already told apart. An undefined
// next state stays.
template <typename Automaton>
void expectNoEquivalentStates(const Automaton& a) {
  const int n = a.stateCount();
  const int inputs = a.inputCount();
  auto next = [&](int q, int x) {
    const int s = a.next(q, x);
    return s != 0 ? s : q;
  };
  std::vector<std::vector<bool>> apart(n + 1, std::vector<bool>(n + 1, false));
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      if constexpr (std::is_same_v<Automaton, MooreAutomaton>) {
        apart[p][q] = a.mark(p) != a.mark(q);
      }
      for (int x = 1; x <= inputs; ++x) {
        apart[p][q] = apart[p][q] || stepOutput(a, p, x) != stepOutput(a, q, x);
      }
    }
  }
  for (bool changed = true; changed;) {
    changed = false;
    for (int p = 1; p <= n; ++p) {
      for (int q = 1; q <= n; ++q) {
        for (int x = 1; x <= inputs && !apart[p][q]; ++x) {
          if (apart[next(p, x)][next(q, x)]) apart[p][q] = changed = true;
        }
      }
    }
  }
  for (int p = 1; p <= n; ++p) {
    for (int q = p + 1; q <= n; ++q) EXPECT_TRUE(apart[p][q]) << p << " ~ " << q;
  }
}

template <typename Automaton>
void expectSameOutputWords(std::mt19937& rng, const Workspace& w, const ProcessResult& result,
                           const Automaton& entered) {
  for (const auto& word : randomWords(rng, entered.inputCount())) {
    const std::vector<Number> expected = answer(entered, word);
    for (const AutomatonInfo& info : Automata) {
      if (result.hasFailed(info.id)) continue;
      w.visit(info.id, [&](const auto& a) { ASSERT_EQ(answer(a, word), expected) << info.name; });
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

void expectMinimal(const Workspace& w, const ProcessResult& result) {
  if (!result.hasFailed(AutomatonId::MinMealy)) expectNoEquivalentStates(w.minMealy);
  if (!result.hasFailed(AutomatonId::MinMoore)) expectNoEquivalentStates(w.minMoore);
}

bool needsTooManyPairs(const MealyAutomaton& a) {
  return !statePairs(a).has_value();
}

const double Undefined[] = {0.0, 0.1, 0.4, 0.9};

class EquivalenceTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(EquivalenceTest, MealyToMooreKeepsTheOutputWords) {
  std::mt19937 rng(GetParam());
  int allBuilt = 0;
  int mooreFailed = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const double undefined = Undefined[round % 4];
    const int states = test::uniform(rng, 1, 33);
    const int inputs = test::uniform(rng, 1, 33);
    const int outputs = test::uniform(rng, 1, 33);
    Workspace w;
    // Tables of any shape mostly overflow 33 pairs unless they are small;
    // the fitting ones cover the large sizes.
    if (round % 2 == 0) {
      w.mealy = test::randomMealy(rng, test::uniform(rng, 1, 16), test::uniform(rng, 1, 8),
                                  test::uniform(rng, 1, 6), undefined);
    } else {
      w.mealy = test::randomFittingMealy(rng, states, inputs, outputs, undefined);
    }
    const MealyAutomaton entered = w.mealy;
    const ProcessResult result = w.process(Direction::MealyToMoore);

    ASSERT_FALSE(result.hasFailed(AutomatonId::Mealy));
    ASSERT_FALSE(result.hasFailed(AutomatonId::MinMealy));
    ASSERT_EQ(result.hasFailed(AutomatonId::Moore), needsTooManyPairs(entered));
    ASSERT_EQ(result.hasFailed(AutomatonId::MinMoore), needsTooManyPairs(w.minMealy));
    ASSERT_EQ(w.mealy, entered);
    EXPECT_LE(w.minMealy.stateCount(), entered.stateCount());
    allBuilt += result.allBuilt();
    mooreFailed += result.hasFailed(AutomatonId::Moore);

    expectSameOutputWords(rng, w, result, entered);
    expectMinimal(w, result);
  }
  EXPECT_GT(allBuilt, 100);
  EXPECT_GT(mooreFailed, 0) << "the failure path was not exercised";
}

TEST_P(EquivalenceTest, MooreToMealyKeepsTheOutputWords) {
  std::mt19937 rng(GetParam());
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    Workspace w;
    w.moore = test::randomMoore(rng, test::uniform(rng, 1, 33), test::uniform(rng, 1, 33),
                                test::uniform(rng, 1, 33), Undefined[round % 4]);
    const MooreAutomaton entered = w.moore;
    const ProcessResult result = w.process(Direction::MooreToMealy);

    ASSERT_TRUE(result.allBuilt());
    ASSERT_EQ(w.moore, entered);
    EXPECT_LE(w.minMoore.stateCount(), entered.stateCount());
    EXPECT_LE(w.minMealy.stateCount(), w.minMoore.stateCount());

    expectSameOutputWords(rng, w, result, entered);
    expectMinimal(w, result);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EquivalenceTest, ::testing::Values(1u, 2u, 3u, 20240611u));

}  // namespace
}  // namespace kviral
