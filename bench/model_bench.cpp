// Processing (conversion + minimisation of all four automata) and the pair
// collection, on the largest tables and on random ones.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

#include "model/conversion.h"
#include "model/workspace.h"
#include "tests/model/literal_pairs.h"

namespace kviral {
namespace {

constexpr int Full = MaxTableSize;

int uniform(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// A Mealy automaton whose every state is entered with one output only (the
// mark of the state), so its Moore form has exactly one state per state: with
// 33 states, the 33 pairs that fit. next(q, x) gives the successor; a 0 there
// is an undefined cell, which emits the mark of its own state.
template <typename Next>
MealyAutomaton fittingMealy(int states, int inputs, int outputs, const std::vector<int>& marks,
                            Next next) {
  MealyAutomaton a;
  a.resize({states, inputs, outputs});
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      const int n = next(q, x);
      a.setCell(q, x, n, marks[n != 0 ? n : q]);
    }
  }
  return a;
}

template <typename Next>
MooreAutomaton makeMoore(int states, int inputs, int outputs, const std::vector<int>& marks,
                         Next next) {
  MooreAutomaton a;
  a.resize({states, inputs, outputs});
  for (int q = 1; q <= states; ++q) {
    a.setMark(q, marks[q]);
    for (int x = 1; x <= inputs; ++x) a.setNext(q, x, next(q, x));
  }
  return a;
}

// Worst case, wide: 33 x 33 x 33, every cell defined, 33 distinct marks, all
// successors random (input 1 is a cycle so every state is entered).
std::vector<int> distinctMarks() {
  std::vector<int> marks(Full + 1);
  for (int s = 1; s <= Full; ++s) marks[s] = s;
  return marks;
}

auto randomNext(unsigned seed, int states, double undefined) {
  auto rng = std::make_shared<std::mt19937>(seed);
  return [rng, states, undefined](int q, int x) {
    if (x == 1) return q % states + 1;
    if (std::bernoulli_distribution(undefined)(*rng)) return 0;
    return uniform(*rng, 1, states);
  };
}

// Worst case, deep: one cycle on every input and one state marked apart, so
// every refinement pass splits off one more state (33 passes).
std::vector<int> oneMarkApart() {
  std::vector<int> marks(Full + 1, 1);
  marks[1] = 2;
  return marks;
}

int cycle(int q, int) {
  return q % Full + 1;
}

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
