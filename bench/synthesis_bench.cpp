// The equations of a whole automaton (model/synthesis.h) on random complete
// Mealy machines of the sizes of the logic-synthesis benchmark machines:
// 8-64 states (one-hot: 60, as its codes and the input bits must fit 64
// variables), 4 or 16 input symbols, 4 output symbols, D flip-flops, binary
// and one-hot codes. The goal is under 2 s a machine; the counters give the
// products, literals and how many equations are proved least.
#include <benchmark/benchmark.h>

#include "model/dice.h"
#include "model/synthesis.h"

namespace kviral {
namespace {

MealyAutomaton randomMachine(int states, int inputs, std::uint64_t seed) {
  Dice dice(seed);
  MealyAutomaton automaton;
  automaton.resize({states, inputs, 4});
  for (int s = 1; s <= states; ++s) {
    for (int i = 1; i <= inputs; ++i)
      automaton.setCell(s, i, dice.between(1, states), dice.between(1, 4));
  }
  return automaton;
}

void synthesisOf(benchmark::State& state, EncodingKind kind) {
  const int states = static_cast<int>(state.range(0));
  const int inputs = static_cast<int>(state.range(1));
  const MealyAutomaton automaton = randomMachine(states, inputs, 25);
  const StateEncoding encoding = *builtInEncoding(kind, states);
  int products = 0, literals = 0, proved = 0, equations = 0;
  for (auto _ : state) {
    const Result<Synthesis> synthesis =
        synthesize(excitationTable(automaton, encoding, {FlipFlop::D, false}));
    products = synthesis->products();
    literals = synthesis->literals();
    proved = equations = 0;
    for (const auto* list : {&synthesis->stateEquations, &synthesis->outputEquations}) {
      for (const Equation& equation : *list) {
        ++equations;
        proved += equation.cover.exact ? 1 : 0;
      }
    }
  }
  state.counters["products"] = products;
  state.counters["literals"] = literals;
  state.counters["proved"] = proved;
  state.counters["equations"] = equations;
}

void BM_Binary(benchmark::State& state) {
  synthesisOf(state, EncodingKind::Binary);
}
void BM_OneHot(benchmark::State& state) {
  synthesisOf(state, EncodingKind::OneHot);
}

BENCHMARK(BM_Binary)->ArgsProduct({{8, 16, 32, 64}, {4, 16}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneHot)->ArgsProduct({{8, 16, 32, 60}, {4, 16}})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kviral
