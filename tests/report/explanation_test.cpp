// The explanation of a run: its tables on the worked examples written out as
// a reader computes them by hand, its forms, and the JSON of a run and of an
// equivalence verdict.
#include "report/explanation.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::traced;

using test::makeMealy;
using test::makeMoore;

// One section in the text form.
std::string sectionText(const ExplanationSection& section) {
  return formatExplanation({"T", {section}}, TableFormat::Text);
}

std::string tablesOf(const ExplanationSection& section) {
  std::string text;
  for (const ExplanationPart& part : section.parts) {
    if (!part.table.rows.empty()) text += toText(part.table) + "\n";
  }
  return text;
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++found;
  return found;
}

// The worked example of minimize_test.cpp: states 2 and 3 merge, state 5
// splits off in the second pass and goes as nothing else enters it.
TEST(ExplanationTest, WorkedExampleMealyMinimization) {
  const Explanation explanation = explain(traced(makeMealy(
      2,
      {{{2, 1}, {3, 1}}, {{4, 2}, {1, 1}}, {{4, 2}, {1, 1}}, {{4, 1}, {0, 2}}, {{1, 1}, {2, 2}}})));
  ASSERT_EQ(explanation.sections.size(), 4u);
  const ExplanationSection& section = explanation.sections[1];
  EXPECT_EQ(section.heading, "2. Минимизация автомата Мили");
  EXPECT_EQ(tablesOf(section),
            "Разбиения\n"
            "Разбиение  Классы\n"
            "P0         K1 = {A1, A2, A3, A4, A5}\n"
            "P1         K1 = {A1}, K2 = {A2, A3}, K3 = {A4, A5}\n"
            "P2         K1 = {A1}, K2 = {A2, A3}, K3 = {A4}, K4 = {A5}\n"
            "P3         K1 = {A1}, K2 = {A2, A3}, K3 = {A4}, K4 = {A5}\n"
            "\n"
            "Проход 1: классы P0 делятся по выходам\n"
            "Состояние  Класс в P0  Z1  Z2  Класс в P1\n"
            "A1         K1          W1  W1  K1\n"
            "A2         K1          W2  W1  K2\n"
            "A3         K1          W2  W1  K2\n"
            "A4         K1          W1  W2  K3\n"
            "A5         K1          W1  W2  K3\n"
            "\n"
            "Проход 2: классы P1 делятся по классам следующих состояний в P1\n"
            "Состояние  Класс в P1  Z1  Z2  Класс в P2\n"
            "A1         K1          K2  K2  K1\n"
            "A2         K2          K3  K1  K2\n"
            "A3         K2          K3  K1  K2\n"
            "A4         K3          K3  K3  K3\n"
            "A5         K3          K1  K2  K4\n"
            "\n"
            "Проход 3: классы P2 делятся по классам следующих состояний в P2; разбиение не "
            "изменилось, минимизация закончена\n"
            "Состояние  Класс в P2  Z1  Z2  Класс в P3\n"
            "A1         K1          K2  K2  K1\n"
            "A2         K2          K3  K1  K2\n"
            "A3         K2          K3  K1  K2\n"
            "A4         K3          K3  K3  K3\n"
            "A5         K4          K1  K2  K4\n"
            "\n"
            "Старые и новые состояния\n"
            "Состояние  Класс в P3  Новое состояние\n"
            "A1         K1          A1\n"
            "A2         K2          A2\n"
            "A3         K2          A2\n"
            "A4         K3          A3\n"
            "A5         K4          удалено\n"
            "\n");
  EXPECT_EQ(section.parts.back().text,
            "Удалены как недостижимые (в них не входит ни один переход из другого состояния), "
            "по порядку удаления: K4 = {A5}.");
}

// The Moore example: the states are listed grouped by their class before
// the pass.
TEST(ExplanationTest, WorkedExampleMooreMinimization) {
  const Explanation explanation =
      explain(traced(makeMoore(2, {1, 2, 2, 1, 0}, {{2, 3}, {4, 1}, {4, 1}, {4, 0}, {1, 5}})));
  const ExplanationSection& section = explanation.sections[1];
  EXPECT_EQ(section.heading, "2. Минимизация автомата Мура");
  const std::string text = tablesOf(section);
  EXPECT_EQ(text.substr(0, text.find("Проход 2")),
            "Разбиения\n"
            "Разбиение  Классы\n"
            "P0         K1 = {A1, A4}, K2 = {A2, A3}, K3 = {A5}\n"
            "P1         K1 = {A1}, K2 = {A4}, K3 = {A2, A3}, K4 = {A5}\n"
            "P2         K1 = {A1}, K2 = {A4}, K3 = {A2, A3}, K4 = {A5}\n"
            "\n"
            "Проход 1: классы P0 делятся по отметкам следующих состояний\n"
            "Состояние  Класс в P0  Z1  Z2  Класс в P1\n"
            "A1         K1          W2  W2  K1\n"
            "A4         K1          W1  W1  K2\n"
            "A2         K2          W1  W1  K3\n"
            "A3         K2          W1  W1  K3\n"
            "A5         K3          W1  -   K4\n"
            "\n");
  EXPECT_NE(text.find("Старые и новые состояния\n"
                      "Состояние  Класс в P2  Новое состояние\n"
                      "A1         K1          A1\n"
                      "A2         K3          A3\n"
                      "A3         K3          A3\n"
                      "A4         K2          A2\n"
                      "A5         K4          удалено\n"),
            std::string::npos)
      << text;
}

// The conversion example of conversion_test.cpp.
TEST(ExplanationTest, WorkedExamplePairs) {
  const Explanation explanation =
      explain(traced(makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}})));
  EXPECT_EQ(explanation.title, "Пояснение: автомат Мили в автомат Мура");
  const ExplanationSection& section = explanation.sections[0];
  EXPECT_EQ(section.heading, "1. Преобразование автомата Мили в автомат Мура");
  EXPECT_EQ(tablesOf(section),
            "Пары и состояния автомата Мура\n"
            "Состояние Мура  Пара (состояние Мили, выход)  Откуда пара\n"
            "A1              (A1, W1)                      в A1 входит переход с выходом W1\n"
            "A2              (A2, W1)                      в A2 входит переход с выходом W1\n"
            "A3              (A2, W2)                      в A2 входит переход с выходом W2\n"
            "A4              (A3, W2)                      в A3 входит переход с выходом W2\n"
            "A5              (A3, -)                       у A3 нет следующего состояния по Z1, "
            "нет и выхода\n"
            "\n");
  EXPECT_EQ(explanation.sections[2].heading,
            "3. Преобразование минимизированного автомата Мили в автомат Мура");
  EXPECT_EQ(explanation.sections[3].heading, "4. Минимизация полученного автомата Мура");
}

TEST(ExplanationTest, MooreToMealyShowsTheOutputTakenOver) {
  // Marks 2 and 1; state 1 has nothing under 1, state 2 nothing under 2.
  const Explanation explanation = explain(traced(makeMoore(2, {2, 1}, {{0, 2}, {1, 0}})));
  EXPECT_EQ(explanation.title, "Пояснение: автомат Мура в автомат Мили");
  EXPECT_EQ(explanation.sections[0].heading, "1. Преобразование автомата Мура в автомат Мили");
  EXPECT_EQ(tablesOf(explanation.sections[0]),
            "Переходы и выходы автомата Мили\n"
            "Состояние  Отметка  Z1     Z2\n"
            "A1         W2       -/W2   A2/W1\n"
            "A2         W1       A1/W2  -/W1\n"
            "\n");
  EXPECT_EQ(explanation.sections[1].heading, "2. Минимизация автомата Мура");
  EXPECT_EQ(explanation.sections[3].heading, "4. Минимизация полученного автомата Мили");
}

// 17 states in a cycle, each entered with outputs 1 and 2, and state 1 told
// apart by its own loop: 34 pairs before and after minimisation, so
// neither Moore automaton fits.
TEST(ExplanationTest, AFailedConversionIsSaidAndItsMinimizationSkipped) {
  // 128 states each entered with outputs 1 and 2: 256 pairs.
  test::MealyRows rows(128);
  for (int q = 1; q <= 128; ++q) {
    const Number next = Number(q % 128 + 1);
    rows[q - 1] = {{next, 1}, {next, 2}, {Number(q), Number(q == 1 ? 2 : 1)}};
  }
  const Explanation explanation = explain(traced(makeMealy(2, rows)));
  for (const std::size_t conversion : {0u, 2u}) {
    EXPECT_EQ(explanation.sections[conversion].parts.back().text,
              "Нужна ещё одна пара, а состояний может быть не больше 255: автомат Мура не "
              "построен.");
  }
  EXPECT_EQ(explanation.sections[3].parts.size(), 1u);
  EXPECT_EQ(explanation.sections[3].parts[0].text, "Не выполнялась: автомат не построен.");
}

// A cycle of 255 states on 255 inputs, one mark apart: 254 passes of
// 255 x 255 signatures, far more than an explanation shows.
TEST(ExplanationTest, PassTablesStopAtTheBoundAndThePartitionsGoOn) {
  const int n = MaxTableSize;
  std::vector<int> marks(n, 1);
  marks[0] = 2;
  test::MooreRows rows(n);
  for (int q = 1; q <= n; ++q) rows[q - 1].assign(n, q % n + 1);
  const Explanation explanation = explain(traced(makeMoore(2, marks, rows)));
  const ExplanationSection& section = explanation.sections[1];
  const std::size_t passCells = std::size_t(n) * n;
  const std::size_t shown = std::max<std::size_t>(1, MaxPassTableCells / passCells);
  std::size_t passTables = 0;
  for (const ExplanationPart& part : section.parts)
    passTables += part.table.caption.starts_with("Проход ");
  EXPECT_EQ(passTables, shown);
  const auto said = std::find_if(section.parts.begin(), section.parts.end(), [](const auto& part) {
    return part.text.starts_with("Таблицы проходов ");
  });
  ASSERT_NE(said, section.parts.end());
  EXPECT_EQ(said->text, "Таблицы проходов " + std::to_string(shown + 1) + "–254 не приведены: " +
                            "вместе в них было бы " + std::to_string((254 - shown) * passCells) +
                            " клеток. Классы после каждого прохода — в таблице «Разбиения».");
  // The partitions: P0 and one row per pass.
  EXPECT_EQ(section.parts[1].table.rows.size(), 1u + 1u + 254u);

  // Narrow tables show every pass.
  for (auto& row : rows) row.resize(1);
  const Explanation narrow = explain(traced(makeMoore(2, marks, rows)));
  std::size_t narrowTables = 0;
  for (const ExplanationPart& part : narrow.sections[1].parts)
    narrowTables += part.table.caption.starts_with("Проход ");
  EXPECT_EQ(narrowTables, 254u);
}

TEST(ExplanationTest, EachFormHasEverySectionAndTable) {
  const Explanation explanation =
      explain(traced(makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}})));
  std::size_t tables = 0;
  for (const ExplanationSection& section : explanation.sections) {
    for (const ExplanationPart& part : section.parts) tables += !part.table.rows.empty();
  }
  ASSERT_GT(tables, 8u);

  const std::string html = formatExplanation(explanation, TableFormat::Html);
  EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(count(html, "<h1>"), 1u);
  EXPECT_EQ(count(html, "<h2>"), 4u);
  EXPECT_EQ(count(html, "<table>"), tables);
  EXPECT_NE(html.find("<td>(A3, -)</td>"), std::string::npos);

  const std::string latex = formatExplanation(explanation, TableFormat::Latex);
  EXPECT_EQ(latex.rfind("\\documentclass", 0), 0u);
  EXPECT_NE(latex.find("\\usepackage[T2A]{fontenc}"), std::string::npos);
  EXPECT_EQ(count(latex, "\\subsection*{"), 4u);
  // The tables go on over pages.
  EXPECT_NE(latex.find("\\usepackage{longtable}"), std::string::npos);
  EXPECT_EQ(count(latex, "\\begin{longtable}"), tables);
  EXPECT_EQ(count(latex, "\\end{longtable}"), tables);
  // Braces of the classes are escaped, and the document ends.
  EXPECT_NE(latex.find("K1 = \\{A1, A2, A3\\}"), std::string::npos);
  EXPECT_EQ(latex.substr(latex.size() - 15), "\\end{document}\n");

  const std::string markdown = formatExplanation(explanation, TableFormat::Markdown);
  EXPECT_EQ(markdown.rfind("# Пояснение", 0), 0u);
  EXPECT_EQ(count(markdown, "\n## "), 4u);
  EXPECT_EQ(count(markdown, "\n|---|"), tables);

  const std::string text = formatExplanation(explanation, TableFormat::Text);
  EXPECT_EQ(text.rfind("Пояснение: автомат Мили в автомат Мура\n"
                       "======================================\n\n"
                       "1. Преобразование автомата Мили в автомат Мура\n"
                       "----------------------------------------------\n\n"
                       "Каждое состояние автомата Мура",
                       0),
            0u);
  EXPECT_EQ(sectionText(explanation.sections[1]).find("Разбиения\n"),
            sectionText(explanation.sections[1]).find("\n\nРазбиения\n") + 2);
}

TEST(ExplanationJsonTest, GivesTheRunsData) {
  // The Mealy example of the command-line tests: states 1 and 2 are told
  // apart by their outputs.
  const std::string json =
      explanationJson(traced(makeMealy(2, {{{2, 1}, {1, 2}}, {{1, 2}, {0, 0}}})));
  EXPECT_EQ(
      json,
      "{\"direction\": \"mealy-to-moore\",\n"
      " \"conversions\": [\n"
      "  {\"built\": true, \"pairs\": ["
      "{\"moore\": 1, \"state\": 1, \"output\": 2, \"source\": \"entered\", \"input\": null}, "
      "{\"moore\": 2, \"state\": 2, \"output\": 1, \"source\": \"entered\", \"input\": null}, "
      "{\"moore\": 3, \"state\": 2, \"output\": 0, \"source\": \"no-next-state\", "
      "\"input\": 2}]},\n"
      "  {\"built\": true, \"pairs\": ["
      "{\"moore\": 1, \"state\": 1, \"output\": 2, \"source\": \"entered\", \"input\": null}, "
      "{\"moore\": 2, \"state\": 2, \"output\": 0, \"source\": \"entered\", \"input\": null}, "
      "{\"moore\": 3, \"state\": 2, \"output\": 1, \"source\": \"entered\", "
      "\"input\": null}]}],\n"
      " \"minimizations\": [\n"
      "  {\"states\": 2, \"inputs\": 2, \"passes\": ["
      "{\"signatures\": null, \"classes\": [1, 1]}, "
      "{\"signatures\": [[1, 2], [2, 0]], \"classes\": [1, 2]}, "
      "{\"signatures\": [[2, 1], [1, 2]], \"classes\": [1, 2]}], "
      "\"mapping\": [1, 2], \"removed\": [], \"removed_classes\": []},\n"
      "  {\"states\": 3, \"inputs\": 2, \"passes\": ["
      "{\"signatures\": null, \"classes\": [1, 2, 3]}, "
      "{\"signatures\": [[1, 2], [2, 0], [2, 0]], \"classes\": [1, 2, 3]}, "
      "{\"signatures\": [[3, 1], [1, 2], [1, 2]], \"classes\": [1, 2, 3]}], "
      "\"mapping\": [1, 2, 3], \"removed\": [], \"removed_classes\": []}]}\n");
}

TEST(ExplanationJsonTest, MooreToMealyAndRemovedStates) {
  // Marks 1 and 2, both states going to state 1: nothing enters state 2.
  const std::string json = explanationJson(traced(makeMoore(2, {1, 2}, {{1}, {1}})));
  EXPECT_NE(json.find("\"direction\": \"moore-to-mealy\""), std::string::npos);
  EXPECT_NE(json.find("{\"built\": true, \"marks\": [1, 2], \"transitions\": ["
                      "{\"state\": 1, \"input\": 1, \"next\": 1, \"output\": 1, \"mark_of\": 1}, "
                      "{\"state\": 2, \"input\": 1, \"next\": 1, \"output\": 1, \"mark_of\": 1}]}"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find("\"mapping\": [1, 0], \"removed\": [2], \"removed_classes\": [2]"),
            std::string::npos)
      << json;
}

TEST(EquivalenceJsonTest, EachVerdict) {
  Equivalence differ;
  differ.equivalent = false;
  differ.word = {1, 2, 1};
  differ.outputs = {std::vector<Number>{1, 0, 2}, std::vector<Number>{1, 1, 2}};
  EXPECT_EQ(equivalenceJson(differ),
            "{\"equivalent\": false, \"comparable\": true, \"word\": [1, 2, 1], "
            "\"outputs\": [[1, 0, 2], [1, 1, 2]]}\n");
  EXPECT_EQ(equivalenceJson(Equivalence{}),
            "{\"equivalent\": true, \"comparable\": true, \"word\": null, \"outputs\": null}\n");
  EXPECT_EQ(equivalenceJson(Equivalence{false, false, {}, {}}),
            "{\"equivalent\": false, \"comparable\": false, \"word\": null, \"outputs\": null}\n");
  EXPECT_EQ(wordText(differ.outputs[0]), "1 - 2");
  EXPECT_EQ(wordText(std::vector<int>{12, 3}), "12 3");
}

}  // namespace
}  // namespace kviral
