// Processing (conversion + minimisation of all four automata) and the pair
// collection, on the largest tables and on random ones.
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

using bench::cycle;
using bench::distinctMarks;
using bench::fittingMealy;
using bench::Full;
using bench::makeMoore;
using bench::oneMarkApart;
using bench::randomNext;
using bench::uniform;

void runProcessing(benchmark::State& state, AnyAutomaton entered) {
  const Direction direction = directionFrom(entered);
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

void BM_MealyToMoore_WorstWide(benchmark::State& state) {
  runProcessing(state, fittingMealy(Full, Full, Full, distinctMarks(), randomNext(1, Full, 0)));
}
BENCHMARK(BM_MealyToMoore_WorstWide)->Unit(benchmark::kMicrosecond);

void BM_MealyToMoore_WorstDeep(benchmark::State& state) {
  runProcessing(state, fittingMealy(Full, Full, Full, oneMarkApart(), cycle));
}
BENCHMARK(BM_MealyToMoore_WorstDeep)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstWide(benchmark::State& state) {
  runProcessing(state, makeMoore(Full, Full, Full, distinctMarks(), randomNext(2, Full, 0)));
}
BENCHMARK(BM_MooreToMealy_WorstWide)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstDeep(benchmark::State& state) {
  runProcessing(state, makeMoore(Full, Full, Full, oneMarkApart(), cycle));
}
BENCHMARK(BM_MooreToMealy_WorstDeep)->Unit(benchmark::kMicrosecond);

// Random automata of Arg states (as many inputs and outputs), a fifth of the
// cells undefined, marks random. The Mealy ones are made to fit in 33 pairs.
void BM_MealyToMoore_Random(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(3);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = uniform(rng, 0, n);
  runProcessing(state, fittingMealy(n, n, n, marks, randomNext(4, n, 0.2)));
}
BENCHMARK(BM_MealyToMoore_Random)->Arg(10)->Arg(33)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_Random(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(5);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = uniform(rng, 0, n);
  runProcessing(state, makeMoore(n, n, n, marks, randomNext(6, n, 0.2)));
}
BENCHMARK(BM_MooreToMealy_Random)->Arg(10)->Arg(33)->Unit(benchmark::kMicrosecond);

// The pair collection alone on the wide worst case.
template <typename Collect>
void runStatePairs(benchmark::State& state, Collect collect) {
  const MealyAutomaton a = fittingMealy(Full, Full, Full, distinctMarks(), randomNext(1, Full, 0));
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
