#include "model/word.h"

#include <gtest/gtest.h>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

// 2 states, 3 inputs, 2 outputs. Input 2 of state 1 has no next state.
TMealyAutomaton ThreeInputs() {
  return test::MakeMealy(2, {{{2, 1}, {0, 2}, {1, 0}}, {{1, 2}, {2, 1}, {0, 0}}});
}

// 1 state, 12 inputs, 12 outputs: input x gives output x, input 2 none.
TMealyAutomaton TwelveInputs() {
  test::TMealyRows rows(1);
  for (int x = 1; x <= 12; ++x) rows[0].push_back({1, TNumber(x == 2 ? 0 : x)});
  return test::MakeMealy(12, rows);
}

// 5 inputs, 11 outputs, every output undefined.
TMealyAutomaton FiveInputsElevenOutputs() {
  return test::MakeMealy(11, {std::vector<TMealyCell>(5, TMealyCell{1, 0})});
}

TMealyAutomaton Unsized() {
  return TMealyAutomaton{};
}

struct WordCase {
  const char* name;
  TMealyAutomaton (*automaton)();
  std::string_view word;
  bool formatted;
  std::string_view output;  // empty: the wrong-word text
  int inputLength, outputLength;
};

void PrintTo(const WordCase& c, std::ostream* os) {
  *os << c.name;
}

class TranslateWordTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(TranslateWordTest, GivesTheOutputWordOrTheWrongWordText) {
  const WordCase& c = GetParam();
  TMealyAutomaton a = c.automaton();
  const TWordTranslation t = TranslateWord(a, c.word, c.formatted);
  EXPECT_EQ(t.Valid, !c.output.empty());
  EXPECT_EQ(t.Output, c.output.empty() ? WrongInputWordText : c.output);
  EXPECT_EQ(t.InputSymbolLength, c.inputLength);
  EXPECT_EQ(t.OutputSymbolLength, c.outputLength);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TranslateWordTest,
    ::testing::Values(WordCase{"Formatted", ThreeInputs, "121", true, " 1 1 2", 1, 1},
                      WordCase{"Unformatted", ThreeInputs, "121", false, "112", 1, 1},
                      WordCase{"NoNextStateStays", ThreeInputs, "222", true, " 2 2 2", 1, 1},
                      WordCase{"UndefinedOutput", ThreeInputs, "313", false, "-1-", 1, 1},
                      WordCase{"Empty", ThreeInputs, "", true, "", 1, 1},
                      WordCase{"Zero", ThreeInputs, "0", true, "", 1, 1},
                      WordCase{"AboveInputCount", ThreeInputs, "4", true, "", 1, 1},
                      WordCase{"Letter", ThreeInputs, "a", true, "", 1, 1},
                      WordCase{"Blank", ThreeInputs, " ", true, "", 1, 1},
                      WordCase{"BadLaterSymbol", ThreeInputs, "12a", true, "", 1, 1},
                      WordCase{"NonAscii", ThreeInputs, "1\xc3\xa9", true, "", 1, 1},
                      WordCase{"HexPrefixes", TwelveInputs, "$9x1", true, " 09 01", 2, 2},
                      WordCase{"ZeroPadded", TwelveInputs, "0102", true, " 01 --", 2, 2},
                      WordCase{"ZeroPaddedUnformatted", TwelveInputs, "0102", false, "01--", 2, 2},
                      WordCase{"TwoDigits", TwelveInputs, "12xC", false, "1212", 2, 2},
                      WordCase{"OddLength", TwelveInputs, "010", true, "", 2, 2},
                      WordCase{"BlankThenDigit", TwelveInputs, " 1", true, " 01", 2, 2},
                      WordCase{"DigitThenBlank", TwelveInputs, "1 ", true, "", 2, 2},
                      WordCase{"AboveTwelve", TwelveInputs, "13", true, "", 2, 2},
                      WordCase{"Negative", TwelveInputs, "-1", true, "", 2, 2},
                      WordCase{"Signed", TwelveInputs, "+1", true, " 01", 2, 2},
                      WordCase{"MixedLengths", FiveInputsElevenOutputs, "5", true, " --", 1, 2},
                      WordCase{"UnsizedAutomaton", Unsized, "1", true, "", 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TranslateWordTest, StartsFromStateOneAndStopsWhereTheWordEnds) {
  TMealyAutomaton a = ThreeInputs();
  ASSERT_EQ(a.SetCurrentState(2), 0);
  EXPECT_EQ(TranslateWord(a, "1", true).Output, " 1");  // state 1's output
  EXPECT_EQ(a.GetCurrentState(), 2);
  EXPECT_EQ(TranslateWord(a, "11", true).Output, " 1 2");
  EXPECT_EQ(a.GetCurrentState(), 1);
}

}  // namespace
}  // namespace kviral
