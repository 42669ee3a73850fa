// checkEquivalence: its verdict and first telling word, on hand-made cases
// and against a search through all words. Then the self-check: the four
// automata of a processing run must answer every input word from state 1
// with the same output word (checkEquivalence agrees), and the minimised
// ones must have no two equivalent states. Checked on many random automata,
// partial ones included.
#include "model/equivalence.h"

#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "model/conversion.h"
#include "model/minimize.h"
#include "model/word.h"
#include "model/workspace.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

std::vector<std::vector<int>> randomWords(std::mt19937& rng, int inputs, int longest = 60) {
  std::vector<std::vector<int>> words(20);
  for (auto& word : words) {
    word.resize(test::uniform(rng, 1, longest));
    for (int& x : word) x = test::uniform(rng, 1, inputs);
  }
  return words;
}

using test::makeMealy;
using test::makeMoore;
using Word = std::vector<int>;
using Outputs = std::vector<Number>;

// --- checkEquivalence on hand-made pairs ------------------------------------------

struct CheckCase {
  const char* name;
  AnyAutomaton first;
  AnyAutomaton second;
  bool comparable;
  bool equivalent;
  Word word;
  Outputs firstOutputs;
  Outputs secondOutputs;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
  *os << c.name;
}

class CheckEquivalenceTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckEquivalenceTest, GivesTheVerdictAndTheFirstTellingWord) {
  const CheckCase& c = GetParam();
  for (const bool swapped : {false, true}) {
    SCOPED_TRACE(swapped ? "swapped" : "as given");
    const Equivalence e =
        swapped ? checkEquivalence(c.second, c.first) : checkEquivalence(c.first, c.second);
    EXPECT_EQ(e.comparable, c.comparable);
    EXPECT_EQ(e.equivalent, c.equivalent);
    EXPECT_EQ(e.word, c.word);
    EXPECT_EQ(e.outputs[swapped ? 1 : 0], c.firstOutputs);
    EXPECT_EQ(e.outputs[swapped ? 0 : 1], c.secondOutputs);
  }
}

// The worked example of conversion_test.cpp and minimize_test.cpp.
MealyAutomaton conversionExample() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}});
}
MealyAutomaton minimizationExample() {
  return makeMealy(
      2,
      {{{2, 1}, {3, 1}}, {{4, 2}, {1, 1}}, {{4, 2}, {1, 1}}, {{4, 1}, {0, 2}}, {{1, 1}, {2, 2}}});
}

// One state, two inputs: input 1 answers first, input 2 answers second.
MealyAutomaton answering(int outputs, Number first, Number second) {
  return makeMealy(outputs, {{{1, first}, {1, second}}});
}

// Every word answered with 1 until state 4 is reached in three steps (by
// 1 2 or by 2 1), where input 1 answers 2.
MealyAutomaton differsAfterTwoSteps() {
  return makeMealy(2, {{{2, 1}, {3, 1}}, {{2, 1}, {4, 1}}, {{4, 1}, {3, 1}}, {{4, 2}, {4, 1}}});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckEquivalenceTest,
    ::testing::Values(
        CheckCase{
            "SameAutomaton", conversionExample(), conversionExample(), true, true, {}, {}, {}},
        // Three Mealy states against five Moore states.
        CheckCase{"MealyAndItsMooreForm",
                  conversionExample(),
                  *mealyToMoore(conversionExample()),
                  true,
                  true,
                  {},
                  {},
                  {}},
        CheckCase{"MealyAndItsMinimalForm",
                  minimizationExample(),
                  minimize(minimizationExample()),
                  true,
                  true,
                  {},
                  {},
                  {}},
        // Two Moore states marked 1 against one Mealy state answering 1.
        CheckCase{"MooreOfTwoStatesAndMealyOfOne",
                  makeMoore(1, {1, 1}, {{2}, {1}}),
                  makeMealy(1, {{{1, 1}}}),
                  true,
                  true,
                  {},
                  {},
                  {}},
        CheckCase{"OnlyTheOutputCountsDiffer",
                  answering(1, 1, 1),
                  answering(3, 1, 1),
                  true,
                  true,
                  {},
                  {},
                  {}},
        CheckCase{
            "FirstSymbol", answering(2, 1, 2), answering(2, 2, 2), true, false, {1}, {1}, {2}},
        CheckCase{
            "SecondInput", answering(2, 1, 2), answering(2, 1, 1), true, false, {2}, {2}, {1}},
        CheckCase{"UndefinedAgainstDefinedOutput",
                  answering(2, 0, 2),
                  answering(2, 1, 2),
                  true,
                  false,
                  {1},
                  {0},
                  {1}},
        // Both 1 2 1 and 2 1 1 tell them apart; 1 1 2 does not.
        CheckCase{"ShortestThenFirstInDictionaryOrder",
                  differsAfterTwoSteps(),
                  answering(2, 1, 1),
                  true,
                  false,
                  {1, 2, 1},
                  {1, 1, 2},
                  {1, 1, 1}},
        // The first stays (no next state), the second moves on and answers 2.
        CheckCase{"UndefinedNextStateStays",
                  makeMealy(2, {{{0, 1}}}),
                  makeMealy(2, {{{2, 1}}, {{2, 2}}}),
                  true,
                  false,
                  {1, 1},
                  {1, 1},
                  {1, 2}},
        // The Moore automaton moves into a state marked 0.
        CheckCase{"MooreStateMarkedZero",
                  makeMoore(1, {1, 0}, {{2}, {2}}),
                  makeMealy(1, {{{1, 1}}}),
                  true,
                  false,
                  {1},
                  {0},
                  {1}},
        // A Moore transition that is undefined answers the state's own mark
        // (2), where the Mealy cell answers 1.
        CheckCase{"MooreUndefinedTransitionAnswersTheOwnMark",
                  makeMoore(2, {2, 1}, {{2, 0}, {2, 1}}),
                  makeMealy(2, {{{2, 1}, {1, 1}}, {{2, 1}, {1, 2}}}),
                  true,
                  false,
                  {2},
                  {2},
                  {1}},
        CheckCase{"DifferentInputCounts",
                  answering(1, 1, 1),
                  makeMealy(1, {{{1, 1}}}),
                  false,
                  false,
                  {},
                  {},
                  {}}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// --- checkEquivalence against all words ---------------------------------------------

// All words of a length in dictionary order: the next one, or false after
// the last.
bool nextWord(Word& word, int inputs) {
  for (std::size_t k = word.size(); k-- > 0;) {
    if (word[k] < inputs) {
      ++word[k];
      return true;
    }
    word[k] = 1;
  }
  return false;
}

// The first word of length 1, 2, ... up to maxLength (shortest first, then
// in dictionary order) that the automata answer apart; empty if none.
template <typename A, typename B>
Word firstTellingWord(const A& a, const B& b, std::size_t maxLength) {
  const int inputs = a.inputCount();
  for (std::size_t length = 1; length <= maxLength; ++length) {
    Word word(length, 1);
    do {
      if (answer(a, word) != answer(b, word)) return word;
    } while (nextWord(word, inputs));
  }
  return {};
}

AnyAutomaton randomAutomaton(std::mt19937& rng, int inputs) {
  const int states = test::uniform(rng, 1, 5);
  const int outputs = test::uniform(rng, 1, 2);
  const double undefined = test::uniform(rng, 0, 3) / 10.0;
  if (test::uniform(rng, 0, 1) == 0)
    return test::randomMealy(rng, states, inputs, outputs, undefined);
  return test::randomMoore(rng, states, inputs, outputs, undefined);
}

// An automaton answering as `automaton` does, of the other kind or
// minimised, with at most one cell changed: mostly a difference that takes
// a long word to show, or none.
AnyAutomaton nearlyEquivalent(std::mt19937& rng, const AnyAutomaton& automaton) {
  Workspace w;
  w.enter(automaton);
  w.process(kindOf(automaton));
  const int pick = test::uniform(rng, 0, 3);
  if (std::holds_alternative<MealyAutomaton>(automaton)) {
    MooreAutomaton moore = pick < 2 && w.moore.isSized() ? w.moore : w.minMoore;
    if (!moore.isSized()) return automaton;
    const int q = test::uniform(rng, 1, moore.stateCount());
    if (test::uniform(rng, 0, 2) > 0) moore.setMark(q, test::uniform(rng, 0, moore.outputCount()));
    return moore;
  }
  MealyAutomaton mealy = pick < 2 ? w.mealy : w.minMealy;
  const int q = test::uniform(rng, 1, mealy.stateCount());
  const int x = test::uniform(rng, 1, mealy.inputCount());
  if (test::uniform(rng, 0, 2) > 0)
    mealy.setCell(q, x, mealy.next(q, x), test::uniform(rng, 0, mealy.outputCount()));
  return mealy;
}

int stateCountOf(const AnyAutomaton& a) {
  return std::visit([](const auto& automaton) { return automaton.stateCount(); }, a);
}

TEST(CheckEquivalenceTest, TheWordIsTheShortestAndFirstOfAllWords) {
  std::mt19937 rng(11);
  int differ = 0;
  int longWords = 0;
  for (int round = 0; round < 600; ++round) {
    SCOPED_TRACE(round);
    const int inputs = test::uniform(rng, 1, 3);
    const AnyAutomaton first = randomAutomaton(rng, inputs);
    const AnyAutomaton second =
        round % 3 == 0 ? randomAutomaton(rng, inputs) : nearlyEquivalent(rng, first);
    const Equivalence e = checkEquivalence(first, second);
    ASSERT_TRUE(e.comparable);
    std::visit(
        [&](const auto& a, const auto& b) {
          if (e.equivalent) {
            // A telling word is never longer than the pairs of states; a
            // search that long is out of reach, so words up to 6 and long
            // random ones stand in.
            EXPECT_EQ(firstTellingWord(a, b,
                                       std::min<std::size_t>(
                                           6, static_cast<std::size_t>(stateCountOf(first)) *
                                                  static_cast<std::size_t>(stateCountOf(second)))),
                      Word{});
            for (const auto& word : randomWords(rng, inputs))
              EXPECT_EQ(answer(a, word), answer(b, word));
            return;
          }
          ++differ;
          longWords += e.word.size() >= 3;
          EXPECT_EQ(firstTellingWord(a, b, e.word.size()), e.word);
          EXPECT_EQ(e.outputs[0], answer(a, e.word));
          EXPECT_EQ(e.outputs[1], answer(b, e.word));
        },
        first, second);
  }
  EXPECT_GT(differ, 150);
  EXPECT_GT(longWords, 10) << "no long telling words were checked";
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
                           const Automaton& entered, int longest = 60) {
  for (const auto& word : randomWords(rng, entered.inputCount(), longest)) {
    const std::vector<Number> expected = answer(entered, word);
    for (const AutomatonInfo& info : Automata) {
      if (result.hasFailed(info.id)) continue;
      w.visit(info.id, [&](const auto& a) { ASSERT_EQ(answer(a, word), expected) << info.name; });
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
}

// checkEquivalence finds every two built automata of the run equivalent.
void expectAllEquivalent(const Workspace& w, const ProcessResult& result) {
  for (const AutomatonInfo& first : Automata) {
    for (const AutomatonInfo& second : Automata) {
      if (result.hasFailed(first.id) || result.hasFailed(second.id) || first.id >= second.id)
        continue;
      w.visit(first.id, [&](const auto& a) {
        w.visit(second.id, [&](const auto& b) {
          const Equivalence e = checkEquivalence(a, b);
          EXPECT_TRUE(e.equivalent)
              << first.name << " / " << second.name << ": " << ::testing::PrintToString(e.word);
        });
      });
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
    // Tables of any shape overflow 255 pairs from some 40 states with a few
    // inputs and outputs on; the fitting ones cover the other shapes.
    if (round % 2 == 0) {
      w.mealy = test::randomMealy(rng, test::uniform(rng, 1, 64), test::uniform(rng, 1, 8),
                                  test::uniform(rng, 1, 12), undefined);
    } else {
      w.mealy = test::randomFittingMealy(rng, states, inputs, outputs, undefined);
    }
    const MealyAutomaton entered = w.mealy;
    const ProcessResult result = w.process(AutomatonKind::Mealy);

    ASSERT_FALSE(result.hasFailed(AutomatonId::Mealy));
    ASSERT_FALSE(result.hasFailed(AutomatonId::MinMealy));
    ASSERT_EQ(result.hasFailed(AutomatonId::Moore), needsTooManyPairs(entered));
    ASSERT_EQ(result.hasFailed(AutomatonId::MinMoore), needsTooManyPairs(w.minMealy));
    ASSERT_EQ(w.mealy, entered);
    EXPECT_LE(w.minMealy.stateCount(), entered.stateCount());
    allBuilt += result.allBuilt();
    mooreFailed += result.hasFailed(AutomatonId::Moore);

    expectSameOutputWords(rng, w, result, entered);
    expectAllEquivalent(w, result);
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
    const ProcessResult result = w.process(AutomatonKind::Moore);

    ASSERT_TRUE(result.allBuilt());
    ASSERT_EQ(w.moore, entered);
    EXPECT_LE(w.minMoore.stateCount(), entered.stateCount());
    EXPECT_LE(w.minMealy.stateCount(), w.minMoore.stateCount());

    expectSameOutputWords(rng, w, result, entered);
    expectAllEquivalent(w, result);
    expectMinimal(w, result);
  }
}

// A few automata of the largest sizes: a Mealy one whose Moore form takes
// exactly 255 states, one that needs more, and Moore ones with many marks
// and with two; the words are longer, to walk further into them.
TEST(LargeAutomata, ProcessingKeepsTheOutputWords) {
  std::mt19937 rng(255);
  const int most = MaxTableSize;
  {
    SCOPED_TRACE("fitting Mealy");
    Workspace w;
    w.mealy = test::randomFittingMealy(rng, most, most, most, 0.1);
    const MealyAutomaton entered = w.mealy;
    const ProcessResult result = w.process(AutomatonKind::Mealy);
    ASSERT_TRUE(result.allBuilt());
    EXPECT_EQ(w.moore.stateCount(), most);
    expectSameOutputWords(rng, w, result, entered, 1000);
    expectAllEquivalent(w, result);
    expectMinimal(w, result);
  }
  {
    SCOPED_TRACE("Mealy that needs too many pairs");
    Workspace w;
    w.mealy = test::randomMealy(rng, 120, 6, 40, 0.2);
    const MealyAutomaton entered = w.mealy;
    const ProcessResult result = w.process(AutomatonKind::Mealy);
    ASSERT_TRUE(result.hasFailed(AutomatonId::Moore));
    ASSERT_EQ(result.hasFailed(AutomatonId::MinMoore), needsTooManyPairs(w.minMealy));
    expectSameOutputWords(rng, w, result, entered, 1000);
    expectAllEquivalent(w, result);
    expectMinimal(w, result);
  }
  for (const auto& [inputs, outputs, undefined] :
       {std::tuple{most, most, 0.1}, std::tuple{16, 2, 0.3}}) {
    SCOPED_TRACE(testing::Message() << "Moore of " << outputs << " outputs");
    Workspace w;
    w.moore = test::randomMoore(rng, most, inputs, outputs, undefined);
    const MooreAutomaton entered = w.moore;
    const ProcessResult result = w.process(AutomatonKind::Moore);
    ASSERT_TRUE(result.allBuilt());
    expectSameOutputWords(rng, w, result, entered, 1000);
    expectAllEquivalent(w, result);
    expectMinimal(w, result);
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, EquivalenceTest, ::testing::Values(1u, 2u, 3u, 20240611u));

}  // namespace
}  // namespace kviral
