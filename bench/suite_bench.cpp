// kviral-cli test against kviral-cli word on the same symbols: a suite of
// 10,000 cases of 100 input symbols read and run (test_suite/random255x8,
// as the command does it: the suite's text parsed, every word checked
// against the automaton, answered and compared) and the same 1,000,000
// symbols as one word translated (word/random255x8). Goal: the suite takes
// at most twice as long as the word.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench/worst_cases.h"
#include "files/test_suite.h"
#include "model/word.h"

namespace kviral {
namespace {

constexpr int Cases = 10'000;
constexpr int CaseLength = 100;
constexpr int Inputs = 8;
constexpr int Outputs = 8;

// 255 states, 8 inputs and outputs; a tenth of the next states and of the
// outputs undefined.
MealyAutomaton random255x8() {
  std::mt19937 rng(255);
  MealyAutomaton mealy;
  mealy.resize({bench::Full, Inputs, Outputs});
  for (int q = 1; q <= bench::Full; ++q) {
    for (int x = 1; x <= Inputs; ++x) {
      const int next = bench::uniform(rng, 0, 9) == 0 ? 0 : bench::uniform(rng, 1, bench::Full);
      const int output = bench::uniform(rng, 0, 9) == 0 ? 0 : bench::uniform(rng, 1, Outputs);
      mealy.setCell(q, x, next, output);
    }
  }
  return mealy;
}

struct Inputs255x8 {
  MealyAutomaton automaton = random255x8();
  std::string suiteText;  // the cases, one in ten expecting another output
  std::string word;       // every input word of the suite, one after another
};

const Inputs255x8& inputs() {
  static const Inputs255x8 made = [] {
    Inputs255x8 result;
    std::mt19937 rng(8);
    result.word.reserve(static_cast<std::size_t>(Cases) * CaseLength);
    for (int c = 0; c < Cases; ++c) {
      std::vector<int> symbols(CaseLength);
      std::string input;
      for (int& symbol : symbols) {
        symbol = bench::uniform(rng, 1, Inputs);
        input += static_cast<char>('0' + symbol);
      }
      std::vector<Number> outputs = answer(result.automaton, symbols);
      if (c % 10 == 0) outputs[CaseLength / 2] = outputs[CaseLength / 2] % Outputs + 1;
      result.suiteText += input + " " + outputWord(outputs, 1, false) + "\n";
      result.word += input;
    }
    return result;
  }();
  return made;
}

void testSuite(benchmark::State& state) {
  const Inputs255x8& made = inputs();
  for (auto _ : state) {
    const Result<TestSuite> suite = readTestSuite(made.suiteText);
    Result<SuiteRun> run = runTestSuite(made.automaton, *suite);
    benchmark::DoNotOptimize(run);
    if (!run || run->failed() != Cases / 10) state.SkipWithError("the suite did not run as made");
  }
  state.SetItemsProcessed(state.iterations() * Cases * CaseLength);
}

void word(benchmark::State& state) {
  const Inputs255x8& made = inputs();
  for (auto _ : state) {
    WordTranslation translation = translateWord(made.automaton, made.word, false);
    benchmark::DoNotOptimize(translation);
    if (!translation.valid) state.SkipWithError("the word was not read");
  }
  state.SetItemsProcessed(state.iterations() * Cases * CaseLength);
}

const bool registered = [] {
  benchmark::RegisterBenchmark("test_suite/random255x8", testSuite)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("word/random255x8", word)->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace kviral
