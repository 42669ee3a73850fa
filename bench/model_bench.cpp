// Processing (conversion + minimisation of all four automata) and the pair
// collection, on the largest tables and on random ones.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "model/conversion.h"
#include "model/workspace.h"
#include "tests/model/literal_pairs.h"

namespace kviral {
namespace {

constexpr int kFull = MaxTableSize;

int Uniform(std::mt19937& Rng, int Low, int High) {
  return std::uniform_int_distribution<int>(Low, High)(Rng);
}

void Size(TAutomaton& A, int States, int Inputs, int Outputs) {
  TNumber s = TNumber(States), i = TNumber(Inputs), o = TNumber(Outputs);
  A.SetSize(s, i, o);
}

// A Mealy automaton whose every state is entered with one output only (the
// mark of the state), so its Moore form has exactly one state per state: with
// 33 states, the 33 pairs that fit. next(q, x) gives the successor; a 0 there
// is an undefined cell, which emits the mark of its own state.
template <typename TNext>
TMealyAutomaton FittingMealy(int States, int Inputs, int Outputs, const std::vector<int>& Marks,
                             TNext Next) {
  TMealyAutomaton a;
  Size(a, States, Inputs, Outputs);
  for (int q = 1; q <= States; ++q) {
    for (int x = 1; x <= Inputs; ++x) {
      const int n = Next(q, x);
      a.SetCell(TNumber(q), TNumber(x), TNumber(n), TNumber(Marks[n != 0 ? n : q]));
    }
  }
  return a;
}

template <typename TNext>
TMooreAutomaton MakeMoore(int States, int Inputs, int Outputs, const std::vector<int>& Marks,
                          TNext Next) {
  TMooreAutomaton a;
  Size(a, States, Inputs, Outputs);
  for (int q = 1; q <= States; ++q) {
    a.SetStateOutput(TNumber(q), TNumber(Marks[q]));
    for (int x = 1; x <= Inputs; ++x) a.SetNextState(TNumber(q), TNumber(x), TNumber(Next(q, x)));
  }
  return a;
}

// Worst case, wide: 33 x 33 x 33, every cell defined, 33 distinct marks, all
// successors random (input 1 is a cycle so every state is entered).
std::vector<int> DistinctMarks() {
  std::vector<int> marks(kFull + 1);
  for (int s = 1; s <= kFull; ++s) marks[s] = s;
  return marks;
}

auto RandomNext(unsigned Seed, int States, double Undefined) {
  auto rng = std::make_shared<std::mt19937>(Seed);
  return [rng, States, Undefined](int q, int x) {
    if (x == 1) return q % States + 1;
    if (std::bernoulli_distribution(Undefined)(*rng)) return 0;
    return Uniform(*rng, 1, States);
  };
}

// Worst case, deep: one cycle on every input and one state marked apart, so
// every refinement pass splits off one more state (33 passes).
std::vector<int> OneMarkApart() {
  std::vector<int> marks(kFull + 1, 1);
  marks[1] = 2;
  return marks;
}

int Cycle(int q, int) {
  return q % kFull + 1;
}

template <typename TKind>
void RunProcessing(benchmark::State& State, const TKind& Entered, TDirection Direction) {
  TWorkspace w;
  if constexpr (std::is_same_v<TKind, TMealyAutomaton>) {
    w.Mealy = Entered;
  } else {
    w.Moore = Entered;
  }
  TProcessResult result;
  for (auto _ : State) {
    result = w.ProcessAutomatons(Direction);
    benchmark::DoNotOptimize(result);
    benchmark::ClobberMemory();
  }
  State.counters["all_built"] = result.AllBuilt();
  State.counters["min_mealy_states"] = w.MinMealy.GetStateCount();
  State.counters["min_moore_states"] = w.MinMoore.GetStateCount();
}

void BM_MealyToMoore_WorstWide(benchmark::State& State) {
  RunProcessing(State, FittingMealy(kFull, kFull, kFull, DistinctMarks(), RandomNext(1, kFull, 0)),
                TDirection::MealyToMoore);
}
BENCHMARK(BM_MealyToMoore_WorstWide)->Unit(benchmark::kMicrosecond);

void BM_MealyToMoore_WorstDeep(benchmark::State& State) {
  RunProcessing(State, FittingMealy(kFull, kFull, kFull, OneMarkApart(), Cycle),
                TDirection::MealyToMoore);
}
BENCHMARK(BM_MealyToMoore_WorstDeep)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstWide(benchmark::State& State) {
  RunProcessing(State, MakeMoore(kFull, kFull, kFull, DistinctMarks(), RandomNext(2, kFull, 0)),
                TDirection::MooreToMealy);
}
BENCHMARK(BM_MooreToMealy_WorstWide)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_WorstDeep(benchmark::State& State) {
  RunProcessing(State, MakeMoore(kFull, kFull, kFull, OneMarkApart(), Cycle),
                TDirection::MooreToMealy);
}
BENCHMARK(BM_MooreToMealy_WorstDeep)->Unit(benchmark::kMicrosecond);

// Random automata of Arg states (as many inputs and outputs), a fifth of the
// cells undefined, marks random. The Mealy ones are made to fit in 33 pairs.
void BM_MealyToMoore_Random(benchmark::State& State) {
  const int n = static_cast<int>(State.range(0));
  std::mt19937 rng(3);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = Uniform(rng, 0, n);
  RunProcessing(State, FittingMealy(n, n, n, marks, RandomNext(4, n, 0.2)),
                TDirection::MealyToMoore);
}
BENCHMARK(BM_MealyToMoore_Random)->Arg(10)->Arg(33)->Unit(benchmark::kMicrosecond);

void BM_MooreToMealy_Random(benchmark::State& State) {
  const int n = static_cast<int>(State.range(0));
  std::mt19937 rng(5);
  std::vector<int> marks(n + 1);
  for (int& m : marks) m = Uniform(rng, 0, n);
  RunProcessing(State, MakeMoore(n, n, n, marks, RandomNext(6, n, 0.2)), TDirection::MooreToMealy);
}
BENCHMARK(BM_MooreToMealy_Random)->Arg(10)->Arg(33)->Unit(benchmark::kMicrosecond);

// The pair collection alone on the wide worst case.
void BM_BuildStatePairs_OneScan(benchmark::State& State) {
  const TMealyAutomaton a =
      FittingMealy(kFull, kFull, kFull, DistinctMarks(), RandomNext(1, kFull, 0));
  TStatePairList list;
  for (auto _ : State) benchmark::DoNotOptimize(BuildStatePairs(a, list));
  State.counters["pairs"] = list.PairCount();
}
BENCHMARK(BM_BuildStatePairs_OneScan)->Unit(benchmark::kMicrosecond);

void BM_BuildStatePairs_Literal(benchmark::State& State) {
  const TMealyAutomaton a =
      FittingMealy(kFull, kFull, kFull, DistinctMarks(), RandomNext(1, kFull, 0));
  TStatePairList list;
  for (auto _ : State) benchmark::DoNotOptimize(test::LiteralBuildStatePairs(a, list));
  State.counters["pairs"] = list.PairCount();
}
BENCHMARK(BM_BuildStatePairs_Literal)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kviral
