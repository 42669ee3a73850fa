// The four automata of a processing run must translate every input word from
// state 1 into the same output word, and the minimised ones must have no two
// equivalent states. Checked on many random automata, partial ones included.
#include <gtest/gtest.h>

#include <random>

#include "model/conversion.h"
#include "model/workspace.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

std::vector<std::vector<int>> RandomWords(std::mt19937& Rng, int Inputs) {
  std::vector<std::vector<int>> words(20);
  for (auto& word : words) {
    word.resize(test::Uniform(Rng, 1, 60));
    for (int& x : word) x = test::Uniform(Rng, 1, Inputs);
  }
  return words;
}

// Table filling: two states are told apart by their outputs (Mealy: the
// output of some input; Moore: the own mark, which is what the minimisation
// of that kind keeps apart) or by successors already told apart. An undefined
// next state stays.
template <typename TKind>
void ExpectNoEquivalentStates(const TKind& A, bool MooreMarks) {
  const int n = A.GetStateCount();
  const int inputs = A.GetInputCount();
  auto next = [&](int q, int x) {
    const int s = A.NextState(TNumber(q), TNumber(x));
    return s != 0 ? s : q;
  };
  std::vector<std::vector<bool>> apart(n + 1, std::vector<bool>(n + 1, false));
  for (int p = 1; p <= n; ++p) {
    for (int q = 1; q <= n; ++q) {
      if (MooreMarks) {
        apart[p][q] = A.Output(TNumber(p), 0) != A.Output(TNumber(q), 0);
      }
      for (int x = 1; x <= inputs; ++x) {
        apart[p][q] =
            apart[p][q] || A.Output(TNumber(p), TNumber(x)) != A.Output(TNumber(q), TNumber(x));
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

template <typename TKind>
void ExpectSameOutputWords(std::mt19937& Rng, const TWorkspace& W, const TProcessResult& Result,
                           const TKind& Entered) {
  for (const auto& word : RandomWords(Rng, Entered.GetInputCount())) {
    const std::vector<int> expected = test::OutputWord(Entered, word);
    if (!Result.HasFailed(TAutomatonId::Mealy)) {
      ASSERT_EQ(test::OutputWord(W.Mealy, word), expected);
    }
    if (!Result.HasFailed(TAutomatonId::Moore)) {
      ASSERT_EQ(test::OutputWord(W.Moore, word), expected);
    }
    if (!Result.HasFailed(TAutomatonId::MinMealy)) {
      ASSERT_EQ(test::OutputWord(W.MinMealy, word), expected);
    }
    if (!Result.HasFailed(TAutomatonId::MinMoore)) {
      ASSERT_EQ(test::OutputWord(W.MinMoore, word), expected);
    }
  }
}

void ExpectMinimal(const TWorkspace& W, const TProcessResult& Result) {
  if (!Result.HasFailed(TAutomatonId::MinMealy)) ExpectNoEquivalentStates(W.MinMealy, false);
  if (!Result.HasFailed(TAutomatonId::MinMoore)) ExpectNoEquivalentStates(W.MinMoore, true);
}

bool NeedsTooManyPairs(const TMealyAutomaton& A) {
  TStatePairList list;
  return BuildStatePairs(A, list) < 0;
}

const double kUndefined[] = {0.0, 0.1, 0.4, 0.9};

class EquivalenceTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(EquivalenceTest, MealyToMooreKeepsTheOutputWords) {
  std::mt19937 rng(GetParam());
  int allBuilt = 0;
  int mooreFailed = 0;
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    const double undefined = kUndefined[round % 4];
    const int states = test::Uniform(rng, 1, 33);
    const int inputs = test::Uniform(rng, 1, 33);
    const int outputs = test::Uniform(rng, 1, 33);
    TWorkspace w;
    // Tables of any shape mostly overflow 33 pairs unless they are small;
    // the fitting ones cover the large sizes.
    if (round % 2 == 0) {
      w.Mealy = test::RandomMealy(rng, test::Uniform(rng, 1, 16), test::Uniform(rng, 1, 8),
                                  test::Uniform(rng, 1, 6), undefined);
    } else {
      w.Mealy = test::RandomFittingMealy(rng, states, inputs, outputs, undefined);
    }
    const TMealyAutomaton entered = w.Mealy;
    const TProcessResult result = w.ProcessAutomatons(TDirection::MealyToMoore);

    ASSERT_FALSE(result.HasFailed(TAutomatonId::Mealy));
    ASSERT_FALSE(result.HasFailed(TAutomatonId::MinMealy));
    ASSERT_EQ(result.HasFailed(TAutomatonId::Moore), NeedsTooManyPairs(entered));
    ASSERT_EQ(result.HasFailed(TAutomatonId::MinMoore), NeedsTooManyPairs(w.MinMealy));
    ASSERT_EQ(w.Mealy.GetCells(), entered.GetCells());
    EXPECT_LE(w.MinMealy.GetStateCount(), entered.GetStateCount());
    allBuilt += result.AllBuilt();
    mooreFailed += result.HasFailed(TAutomatonId::Moore);

    ExpectSameOutputWords(rng, w, result, entered);
    ExpectMinimal(w, result);
  }
  EXPECT_GT(allBuilt, 100);
  EXPECT_GT(mooreFailed, 0) << "the failure path was not exercised";
}

TEST_P(EquivalenceTest, MooreToMealyKeepsTheOutputWords) {
  std::mt19937 rng(GetParam());
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    TWorkspace w;
    w.Moore = test::RandomMoore(rng, test::Uniform(rng, 1, 33), test::Uniform(rng, 1, 33),
                                test::Uniform(rng, 1, 33), kUndefined[round % 4]);
    const TMooreAutomaton entered = w.Moore;
    const TProcessResult result = w.ProcessAutomatons(TDirection::MooreToMealy);

    ASSERT_TRUE(result.AllBuilt());
    ASSERT_EQ(w.Moore.GetTransitions(), entered.GetTransitions());
    EXPECT_LE(w.MinMoore.GetStateCount(), entered.GetStateCount());
    EXPECT_LE(w.MinMealy.GetStateCount(), w.MinMoore.GetStateCount());

    ExpectSameOutputWords(rng, w, result, entered);
    ExpectMinimal(w, result);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EquivalenceTest, ::testing::Values(1u, 2u, 3u, 20240611u));

}  // namespace
}  // namespace kviral
