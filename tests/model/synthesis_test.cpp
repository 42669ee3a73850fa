#include "model/synthesis.h"

#include <gtest/gtest.h>

#include <random>

#include "model/word.h"
#include "model_builders.h"

namespace kviral {
namespace {

constexpr FlipFlop AllFlipFlops[] = {FlipFlop::D, FlipFlop::T, FlipFlop::JK, FlipFlop::SR};
constexpr EncodingKind AllEncodings[] = {EncodingKind::Binary, EncodingKind::Gray,
                                         EncodingKind::OneHot, EncodingKind::Johnson};

// The circuit the equations describe, clocked by hand: from the code of
// state 1, each input symbol gives y from the output equations, then the
// flip-flops take their inputs from the state equations.
std::vector<int> circuitAnswer(const Synthesis& synthesis, const std::vector<int>& word) {
  const ExcitationTable& table = synthesis.table;
  const int inputs = flipFlopInputCount(table.options.flipFlop);
  std::uint64_t state = table.encoding.code(1);
  std::vector<int> outputs;
  for (int symbol : word) {
    const std::uint64_t point =
        (state << table.inputWidth) | static_cast<std::uint64_t>(symbol - 1);
    const bool moore = table.kind == AutomatonKind::Moore;
    std::uint64_t next = 0;
    for (int bit = 0; bit < table.encoding.width; ++bit) {
      bool in[2] = {false, false};
      for (int k = 0; k < inputs; ++k)
        in[k] = synthesis.stateEquations[static_cast<std::size_t>(bit * inputs + k)].cover.contains(
            point);
      const auto value =
          flipFlopNext(table.options.flipFlop, ((state >> bit) & 1) != 0, in[0], in[1]);
      EXPECT_TRUE(value) << "S = R = 1 on a reachable row";
      next |= value.value_or(false) ? std::uint64_t{1} << bit : 0;
    }
    state = next;
    int y = 0;
    for (std::size_t bit = 0; bit < synthesis.outputEquations.size(); ++bit)
      y |= synthesis.outputEquations[bit].cover.contains(moore ? state : point) ? 1 << bit : 0;
    outputs.push_back(y + 1);
  }
  return outputs;
}

template <typename Automaton>
void expectCircuitAnswersAsTheAutomaton(const Automaton& automaton, std::mt19937& rng) {
  for (EncodingKind kind : AllEncodings) {
    for (FlipFlop flipFlop : AllFlipFlops) {
      const auto encoding = builtInEncoding(kind, automaton.stateCount());
      auto synthesis = synthesize(excitationTable(automaton, *encoding, {flipFlop, false}));
      ASSERT_TRUE(synthesis.ok());
      for (const Equation& equation : synthesis->stateEquations) {
        for (std::uint64_t point : equation.function.on)
          EXPECT_TRUE(equation.cover.contains(point));
        for (std::uint64_t point : equation.function.off)
          EXPECT_FALSE(equation.cover.contains(point));
      }
      for (int round = 0; round < 20; ++round) {
        std::vector<int> word(static_cast<std::size_t>(test::uniform(rng, 1, 12)));
        for (int& symbol : word) symbol = test::uniform(rng, 1, automaton.inputCount());
        const std::vector<Number> expected = answer(automaton, word);
        const std::vector<int> actual = circuitAnswer(*synthesis, word);
        for (std::size_t i = 0; i < word.size(); ++i) {
          if (expected[i] != 0) {
            EXPECT_EQ(actual[i], expected[i])
                << encodingKindName(kind) << " " << flipFlopName(flipFlop) << " step " << i;
          }
        }
      }
    }
  }
}

TEST(Synthesis, CircuitOfRandomMealyAnswersAsTheAutomaton) {
  std::mt19937 rng(2025);
  for (int round = 0; round < 12; ++round) {
    const MealyAutomaton automaton = test::randomMealy(
        rng, test::uniform(rng, 1, 7), test::uniform(rng, 1, 5), test::uniform(rng, 1, 5), 0.2);
    expectCircuitAnswersAsTheAutomaton(automaton, rng);
  }
}

TEST(Synthesis, CircuitOfRandomMooreAnswersAsTheAutomaton) {
  std::mt19937 rng(2026);
  for (int round = 0; round < 12; ++round) {
    const MooreAutomaton automaton = test::randomMoore(
        rng, test::uniform(rng, 1, 7), test::uniform(rng, 1, 5), test::uniform(rng, 1, 5), 0.2);
    expectCircuitAnswersAsTheAutomaton(automaton, rng);
  }
}

TEST(Synthesis, EquationsAreNamedBySignalAndBit) {
  const MealyAutomaton mealy =
      test::makeMealy(3, {{{2, 1}, {3, 2}}, {{1, 3}, {2, 1}}, {{3, 1}, {1, 1}}});
  const auto synthesis = synthesize(
      excitationTable(mealy, *builtInEncoding(EncodingKind::Binary, 3), {FlipFlop::JK, false}));
  ASSERT_TRUE(synthesis.ok());
  std::vector<std::string> names;
  for (const Equation& equation : synthesis->stateEquations) names.push_back(equation.name);
  EXPECT_EQ(names, (std::vector<std::string>{"J0", "K0", "J1", "K1"}));
  ASSERT_EQ(synthesis->outputEquations.size(), 2u);
  EXPECT_EQ(synthesis->outputEquations[1].name, "y1");
  EXPECT_EQ(variableName(0, 1, false), "x0");
  EXPECT_EQ(variableName(2, 1, false), "q1");
  EXPECT_EQ(variableName(2, 1, true), "q2");
  // Three states leave code 11 free: a don't care the equations may use.
  for (const Equation& equation : synthesis->stateEquations) {
    for (std::uint64_t point : {std::uint64_t{0b110}, std::uint64_t{0b111}}) {
      EXPECT_EQ(std::count(equation.function.on.begin(), equation.function.on.end(), point), 0);
      EXPECT_EQ(std::count(equation.function.off.begin(), equation.function.off.end(), point), 0);
    }
  }
}

TEST(Synthesis, TooWideForAPointIsAnError) {
  std::mt19937 rng(1);
  const MealyAutomaton mealy = test::randomMealy(rng, 64, 2, 2, 0.0);
  const auto synthesis =
      synthesize(excitationTable(mealy, *builtInEncoding(EncodingKind::OneHot, 64), {}));
  EXPECT_FALSE(synthesis.ok());
}

}  // namespace
}  // namespace kviral
