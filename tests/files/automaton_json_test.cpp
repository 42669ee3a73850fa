// The JSON form of automata: the exact text written, the object of the four
// automata, and every kind of bad input refused with its reason.
#include "files/automaton_json.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/files/outcome.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using namespace std::string_literals;
using test::failure;
using test::makeMealy;
using test::makeMoore;

// Rows of "next" and "output" are inputs; each lists the states.
TEST(AutomatonJson, WritesRowsByInput) {
  // makeMealy takes one row per state, with one {next, output} cell per input. The writer
  // transposes this into rows per input. For example, the "next" row for input 1 is [2, 1]: state
  // 1's cell {2, 1} gives 2 and state 2's cell {1, 0} gives 1. A 0 is written as it stands.
  EXPECT_EQ(automatonJson(makeMealy(3, {{{2, 1}, {0, 3}}, {{1, 0}, {2, 2}}})),
            "{\n"
            "  \"kind\": \"mealy\",\n"
            "  \"states\": 2,\n"
            "  \"inputs\": 2,\n"
            "  \"outputs\": 3,\n"
            "  \"next\": [\n"
            "    [2, 1],\n"
            "    [0, 2]\n"
            "  ],\n"
            "  \"output\": [\n"
            "    [1, 0],\n"
            "    [3, 2]\n"
            "  ]\n"
            "}\n");
  // makeMoore takes the output count, one mark per state and one next row per state. With 3 states
  // and 1 input, "next" becomes a single input row [2, 3, 0], while "marks" stays one flat array
  // in state order.
  EXPECT_EQ(automatonJson(makeMoore(2, {2, 0, 1}, {{2}, {3}, {0}})),
            "{\n"
            "  \"kind\": \"moore\",\n"
            "  \"states\": 3,\n"
            "  \"inputs\": 1,\n"
            "  \"outputs\": 2,\n"
            "  \"marks\": [2, 0, 1],\n"
            "  \"next\": [\n"
            "    [2, 3, 0]\n"
            "  ]\n"
            "}\n");
}

TEST(AutomatonJson, ReadsWhatItWrites) {
  // This is the same Mealy automaton as in WritesRowsByInput, so the round trip covers the
  // transposed rows and a 0 in both tables.
  const MealyAutomaton mealy = makeMealy(3, {{{2, 1}, {0, 3}}, {{1, 0}, {2, 2}}});
  const Result<AnyAutomaton> readMealy = readAutomatonJson(automatonJson(mealy));
  // ASSERT stops the test on a failed read, so the dereference on the next line only runs when a
  // value is present.
  ASSERT_EQ(failure(readMealy), std::nullopt);
  EXPECT_EQ(*readMealy, AnyAutomaton(mealy));
  const MooreAutomaton moore = makeMoore(2, {2, 0, 1}, {{2}, {3}, {0}});
  const Result<AnyAutomaton> readMoore = readAutomatonJson(automatonJson(moore));
  ASSERT_EQ(failure(readMoore), std::nullopt);
  EXPECT_EQ(*readMoore, AnyAutomaton(moore));
}

// Key order, spacing and unused keys do not matter.
TEST(AutomatonJson, ReadsAnyLayout) {
  // "output" is a key only Mealy files use, so in a Moore file it is passed over even though its
  // value is a string, not a table. "comment" is an unknown key with a nested object and is
  // skipped whole.
  const Result<AnyAutomaton> read = readAutomatonJson(
      R"({"next":[[1]],"marks":[1],"outputs":1,"inputs":1,"states":1,"kind":"moore",)"
      R"("output":"ignored","comment":{"x":[]}})");
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(*read, AnyAutomaton(makeMoore(1, {1}, {{1}})));
}

// A key is repeated only within one object; nesting up to the limit is read.
TEST(AutomatonJson, ReadsTheSameKeyInDifferentObjectsAndDeepNesting) {
  // With the enclosing object as the first level, 63 brackets reach exactly 64 levels. TooDeep
  // below has one bracket more and is refused.
  const std::string deep = std::string(63, '[') + std::string(63, ']');
  const Result<AnyAutomaton> read = readAutomatonJson(
      R"({"kind": "moore", "states": 1, "inputs": 1, "outputs": 1, "marks": [1],)"
      R"("next": [[1]], "notes": [{"kind": 1}, {"kind": 2, "x": {"kind": 3}}], "deep": )" +
      deep + "}");
  ASSERT_EQ(failure(read), std::nullopt);
  EXPECT_EQ(*read, AnyAutomaton(makeMoore(1, {1}, {{1}})));
}

TEST(AutomatonJson, WritesTheFourAutomataWithNullForOneNotBuilt) {
  Workspace workspace;
  // The Moore automaton is left unset, so its key must be written as null rather than dropped.
  // minMealy is a copy of mealy, so two members may hold equal automata.
  workspace.mealy = makeMealy(1, {{{1, 1}}});
  workspace.minMealy = workspace.mealy;
  workspace.minMoore = makeMoore(1, {1}, {{1}});
  const std::string text = workspaceJson(workspace);
  // Each automaton's object is the automatonJson text indented by two more spaces, and keys come
  // in the order mealy, moore, min-mealy, min-moore.
  EXPECT_EQ(text,
            "{\n"
            "  \"mealy\": {\n"
            "    \"kind\": \"mealy\",\n"
            "    \"states\": 1,\n"
            "    \"inputs\": 1,\n"
            "    \"outputs\": 1,\n"
            "    \"next\": [\n"
            "      [1]\n"
            "    ],\n"
            "    \"output\": [\n"
            "      [1]\n"
            "    ]\n"
            "  },\n"
            "  \"moore\": null,\n"
            "  \"min-mealy\": {\n"
            "    \"kind\": \"mealy\",\n"
            "    \"states\": 1,\n"
            "    \"inputs\": 1,\n"
            "    \"outputs\": 1,\n"
            "    \"next\": [\n"
            "      [1]\n"
            "    ],\n"
            "    \"output\": [\n"
            "      [1]\n"
            "    ]\n"
            "  },\n"
            "  \"min-moore\": {\n"
            "    \"kind\": \"moore\",\n"
            "    \"states\": 1,\n"
            "    \"inputs\": 1,\n"
            "    \"outputs\": 1,\n"
            "    \"marks\": [1],\n"
            "    \"next\": [\n"
            "      [1]\n"
            "    ]\n"
            "  }\n"
            "}\n");
}

// Each case has three parts: name is the test's name, text is the input given to
// readAutomatonJson, and message is the exact reason the read must fail with.
struct ErrorCase {
  const char* name;
  std::string text;
  std::string message;
};

// A failing case is printed by its name alone. Its text can be large: TooDeepAndUnclosed is 4 MiB
// of brackets.
void PrintTo(const ErrorCase& errorCase, std::ostream* out) {
  *out << errorCase.name;
}

class AutomatonJsonErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(AutomatonJsonErrors, SayWhatIsWrong) {
  const ErrorCase& errorCase = GetParam();
  // Both members of the expected Error carry the same message text.
  EXPECT_EQ(failure(readAutomatonJson(errorCase.text)),
            (Error{errorCase.message, errorCase.message}));
}

// Every refused count names the range 1 to MaxTableSize, so the expected messages are built from
// the constant. CountAboveTheLimit goes one past it.
const std::string Limit = std::to_string(MaxTableSize);
// An automaton that reads, to show what a change to it breaks.
const std::string Valid = R"({"kind": "moore", "states": 1, "inputs": 1, "outputs": 1,)"
                          "\n"
                          R"("marks": [1], "next": [[1]]})";
// One array too deep: the object is the first level.
const std::string TooDeep = std::string(64, '[') + std::string(64, ']');
// Head declares 2 states, 1 input and 2 outputs and leaves the object open for the tables. A valid
// table is therefore one row of two numbers, each from 0 to 2, and the cases below break one of
// these rules at a time.
const std::string Head = R"({"kind": "mealy", "states": 2, "inputs": 1, "outputs": 2, )";
// MooreHead uses the same counts for a Moore automaton, so "marks" must hold two numbers from 0 to
// 2.
const std::string MooreHead = R"({"kind": "moore", "states": 2, "inputs": 1, "outputs": 2, )";

INSTANTIATE_TEST_SUITE_P(
    Texts, AutomatonJsonErrors,
    testing::Values(
        ErrorCase{"Syntax", "{\n  \"kind\": mealy\n}", "неверный JSON: строка 2, столбец 11"},
        ErrorCase{"Empty", "", "неверный JSON: строка 1, столбец 1"},
        ErrorCase{"NotAnObject", "[1, 2]", "ожидается объект JSON с полем \"kind\""},
        ErrorCase{"NoKind", R"({"states": 1})", "нет поля \"kind\""},
        ErrorCase{"UnknownKind", R"({"kind": "turing"})",
                  "поле \"kind\" должно быть \"mealy\" или \"moore\""},
        ErrorCase{"NoCount", R"({"kind": "mealy", "states": 1, "inputs": 1})",
                  "нет поля \"outputs\""},
        ErrorCase{"CountAboveTheLimit",
                  R"({"kind": "mealy", "states": )" + std::to_string(MaxTableSize + 1) + "}",
                  "поле \"states\" должно быть целым числом от 1 до " + Limit},
        ErrorCase{"ZeroCount", R"({"kind": "moore", "states": 1, "inputs": 0})",
                  "поле \"inputs\" должно быть целым числом от 1 до " + Limit},
        ErrorCase{"FractionalCount", R"({"kind": "moore", "states": 1.5})",
                  "поле \"states\" должно быть целым числом от 1 до " + Limit},
        ErrorCase{"HugeCount", R"({"kind": "moore", "states": 18446744073709551615})",
                  "поле \"states\" должно быть целым числом от 1 до " + Limit},
        ErrorCase{"TextCount", R"({"kind": "moore", "states": "2"})",
                  "поле \"states\" должно быть целым числом от 1 до " + Limit},
        ErrorCase{"NoTable", Head + R"("next": [[1, 2]]})", "нет поля \"output\""},
        ErrorCase{"RowsAreInputs", Head + R"("next": [[1], [2]], "output": [[1, 1]]})",
                  "поле \"next\" должно быть массивом из 1 строк (по одной на входной сигнал)"},
        ErrorCase{"RowTooShort", Head + R"("next": [[1]], "output": [[1, 1]]})",
                  "поле \"next\", строка 1 должно быть массивом из 2 чисел"},
        ErrorCase{"StateAboveTheCount", Head + R"("next": [[1, 3]], "output": [[1, 1]]})",
                  "поле \"next\", строка 1, число 2: нужен номер состояния от 0 до 2"},
        ErrorCase{"NegativeOutput", Head + R"("next": [[1, 2]], "output": [[-1, 1]]})",
                  "поле \"output\", строка 1, число 1: нужен номер выходного сигнала от 0 до 2"},
        ErrorCase{"NoMarks", MooreHead + R"("next": [[1, 2]]})", "нет поля \"marks\""},
        ErrorCase{"MarkAboveTheCount", MooreHead + R"("marks": [3, 1], "next": [[1, 2]]})",
                  "поле \"marks\", число 1: нужен номер выходного сигнала от 0 до 2"},
        ErrorCase{"MarksNotAnArray", MooreHead + R"("marks": 1, "next": [[1, 2]]})",
                  "поле \"marks\" должно быть массивом из 2 чисел"},
        // Numbers a double cannot hold, even in a key the reader ignores.
        ErrorCase{"HugeNumber", "{\"kind\": \"mealy\",\n\"x\": 1e999}",
                  "неверный JSON: строка 2: слишком большое по модулю число"},
        ErrorCase{"HugeNegativeNumber", "{\"states\":\n-1e999\n}",
                  "неверный JSON: строка 2: слишком большое по модулю число"},
        ErrorCase{"HugeNumberAtTheEnd", "1E+400",
                  "неверный JSON: строка 1: слишком большое по модулю число"},
        ErrorCase{"HugeNumberInATable", R"({"next": [[1, 2], [3, 1e400]]})",
                  "неверный JSON: строка 1: слишком большое по модулю число"},
        // A NUL byte does not end the text.
        ErrorCase{"NulByte", Valid + "\0garbage"s,
                  "неверный JSON: строка 2, столбец 29: нулевой байт"},
        ErrorCase{"NulByteInAString", "{\"kind\": \"mea\0ly\"}"s,
                  "неверный JSON: строка 1, столбец 14: нулевой байт"},
        ErrorCase{"DuplicateKey", "{\"kind\": \"moore\",\n\"states\": 1,\n\"states\": 2}",
                  "неверный JSON: строка 3: повторяется ключ \"states\""},
        ErrorCase{"DuplicateKeyInANestedObject",
                  "{\"notes\": [{\"a\": 1}, {\"a\": 1, \"b\": {},\n\n \"a\": 2}]}",
                  "неверный JSON: строка 3: повторяется ключ \"a\""},
        ErrorCase{"DuplicateKeyWrittenWithAnEscape", R"({"kind": 1, "\u006bind": 2})",
                  "неверный JSON: строка 1: повторяется ключ \"kind\""},
        ErrorCase{"TooDeep", "{\"x\":\n" + TooDeep + "}",
                  "неверный JSON: строка 2, столбец 64: вложенность глубже 64 уровней"},
        ErrorCase{"TooDeepAndUnclosed", std::string(4 << 20, '['),
                  "неверный JSON: строка 1, столбец 65: вложенность глубже 64 уровней"}),
    [](const testing::TestParamInfo<ErrorCase>& testCase) {
      // gtest takes each case's name as the test's name, so names must be unique and contain only
      // letters, digits and underscores.
      return std::string(testCase.param.name);
    });

}  // namespace
}  // namespace kviral
