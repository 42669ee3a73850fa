// Processing (conversion + minimisation of all four automata) and the pair
// collection, on the worst cases of 33 (the old limit), 100 and 255
// (MaxTableSize) states and on random tables. The worst cases report their
// time per n^2 * k (n states, k inputs): one pass of the refinement is
// n * k and the deep cases take n passes, so that figure should stay flat
// as n grows.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "bench/worst_cases.h"
#include "model/conversion.h"
#include "model/workspace.h"
#include "tests/model/literal_pairs.h"

namespace kviral {
namespace {

using bench::cycleOf;
using bench::distinctMarks;
using bench::fittingMealy;
using bench::Full;
using bench::makeMoore;
using bench::OldLimit;
using bench::oneMarkApart;
using bench::randomNext;
using bench::uniform;

void runProcessing(benchmark::State& state, AnyAutomaton entered) {
  const AutomatonKind direction = kindOf(entered);
  Workspace w;
  w.enter(std::move(entered));
  ProcessResult result;
  for (auto _ : state) {
    result = w.process(direction);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  state.counters["all_built"] = result.allBuilt();
  state.counters["min_mealy_states"] = w.minMealy.stateCount();
  state.counters["min_moore_states"] = w.minMoore.stateCount();
}

// The time of one run over n^2 * k, in seconds (shown with an SI prefix).
void perSquareTimesInputs(benchmark::State& state, int n) {
  state.counters["per_n2k"] =
      benchmark::Counter(double(n) * n * n, benchmark::Counter::kIsIterationInvariantRate |
                                                benchmark::Counter::kInvert);
}

int sizeOf(const benchmark::State& state) {
  return static_cast<int>(state.range(0));
}

void BM_MealyToMoore_WorstWide(benchmark::State& state) {
  const int n = sizeOf(state);
  runProcessing(state, fittingMealy(n, n, n, distinctMarks(n), randomNext(1, n, 0)));
  perSquareTimesInputs(state, n);
}
BENCHMARK(BM_MealyToMoore_WorstWide)
    ->Arg(OldLimit)
    ->Arg(100)
    ->Arg(Full)
    ->Unit(benchmark::kMicrosecond);

void BM_MealyToMoore_WorstDeep(benchmark::State& state) {
  const int n = sizeOf(state);
  runProcessing(state, fittingMealy(n, n, n, oneMarkApart(n), cycleOf(n)));
  perSquareTimesInputs(state, n);
}
BENCHMARK(BM_MealyToMoore_WorstDeep)
    ->Arg(OldLimit)
    ->Arg(100)
    ->Arg(Full)
    ->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstWide(benchmark::State& state) {
  const int n = sizeOf(state);
  runProcessing(state, makeMoore(n, n, n, distinctMarks(n), randomNext(2, n, 0)));
  perSquareTimesInputs(state, n);
}
BENCHMARK(BM_MooreToMealy_WorstWide)
    ->Arg(OldLimit)
    ->Arg(100)
    ->Arg(Full)
    ->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstDeep(benchmark::State& state) {
  const int n = sizeOf(state);
  runProcessing(state, makeMoore(n, n, n, oneMarkApart(n), cycleOf(n)));
  perSquareTimesInputs(state, n);
}
BENCHMARK(BM_MooreToMealy_WorstDeep)
    ->Arg(OldLimit)
    ->Arg(100)
    ->Arg(Full)
    ->Unit(benchmark::kMicrosecond);

// Rows alike but for their last input: the first pass splits one class
// into n, each row told from the others by its last byte only, which is the
// most the search for a row among those of a class can cost.
void BM_MealyToMoore_SimilarRows(benchmark::State& state) {
  const int n = sizeOf(state);
  runProcessing(state, fittingMealy(n, n, n, distinctMarks(n),
                                    [n](int q, int x) { return x < n ? 1 : q % n + 1; }));
  perSquareTimesInputs(state, n);
}
BENCHMARK(BM_MealyToMoore_SimilarRows)
    ->Arg(OldLimit)
    ->Arg(100)
    ->Arg(Full)
    ->Unit(benchmark::kMicrosecond);

// Random automata of Arg states (as many inputs and outputs), a fifth of the
// cells undefined, marks random. The Mealy ones are made to fit in Arg pairs.
void BM_MealyToMoore_Random(benchmark::State& state) {
  const int n = sizeOf(state);
  std::mt19937 rng(3);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = uniform(rng, 0, n);
  runProcessing(state, fittingMealy(n, n, n, marks, randomNext(4, n, 0.2)));
}
BENCHMARK(BM_MealyToMoore_Random)->Arg(10)->Arg(OldLimit)->Arg(Full)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_Random(benchmark::State& state) {
  const int n = sizeOf(state);
  std::mt19937 rng(5);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = uniform(rng, 0, n);
  runProcessing(state, makeMoore(n, n, n, marks, randomNext(6, n, 0.2)));
}
BENCHMARK(BM_MooreToMealy_Random)->Arg(10)->Arg(OldLimit)->Arg(Full)->Unit(benchmark::kMicrosecond);

// The pair collection alone on the wide worst case of the old limit's size
// (the literal collection grows with the fourth power of the size).
template <typename Collect>
void runStatePairs(benchmark::State& state, Collect collect) {
  const MealyAutomaton a = fittingMealy(OldLimit, OldLimit, OldLimit, distinctMarks(OldLimit),
                                        randomNext(1, OldLimit, 0));
  std::optional<std::vector<StatePair>> pairs;
  for (auto _ : state) {
    pairs = collect(a);
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = pairs ? static_cast<double>(pairs->size()) : -1.0;
}

void BM_StatePairs_OneScan(benchmark::State& state) {
  runStatePairs(state, [](const MealyAutomaton& a) { return statePairs(a); });
}
BENCHMARK(BM_StatePairs_OneScan)->Unit(benchmark::kMicrosecond);

void BM_StatePairs_Literal(benchmark::State& state) {
  runStatePairs(state, [](const MealyAutomaton& a) { return test::literalStatePairs(a); });
}
BENCHMARK(BM_StatePairs_Literal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kviral
