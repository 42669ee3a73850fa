#include "report/text_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>

namespace kviral {
namespace {

// A small table with the characters each form must escape.
TextTable sample() {
  return {"Таблица <1>", {{"", "A1", "A|2"}, {"Z1", "2", "-"}, {"Z2", "a,\"b\"", "10%"}}, 1};
}

TEST(TextTable, WritesEachFormEscapingItsSpecialCharacters) {
  EXPECT_EQ(toText(sample()),
            "Таблица <1>\n"
            "    A1     A|2\n"
            "Z1  2      -\n"
            "Z2  a,\"b\"  10%\n");
  EXPECT_EQ(toCsv(sample()),
            "Таблица <1>\r\n"
            ",A1,A|2\r\n"
            "Z1,2,-\r\n"
            "Z2,\"a,\"\"b\"\"\",10%\r\n");
  EXPECT_EQ(toMarkdown(sample()),
            "**Таблица <1>**\n\n"
            "|   | A1 | A\\|2 |\n"
            "|---|---|---|\n"
            "| Z1 | 2 | - |\n"
            "| Z2 | a,\"b\" | 10% |\n");
  EXPECT_EQ(toLatex(sample()),
            "\\begin{longtable}{l|cc}\n"
            "\\caption*{\\textbf{Таблица <1>}}\\\\\n"
            " & A1 & A|2 \\\\\n"
            "\\hline\n"
            "\\endfirsthead\n"
            "\\caption*{\\textbf{Таблица <1> (продолжение)}}\\\\\n"
            " & A1 & A|2 \\\\\n"
            "\\hline\n"
            "\\endhead\n"
            "Z1 & 2 & -{} \\\\\n"
            "Z2 & a,\"b\" & 10\\% \\\\\n"
            "\\end{longtable}\n");
  EXPECT_EQ(toHtml(sample()),
            "<table>\n"
            "<caption>Таблица &lt;1&gt;</caption>\n"
            "<tr><th></th><th>A1</th><th>A|2</th></tr>\n"
            "<tr><th>Z1</th><td>2</td><td>-</td></tr>\n"
            "<tr><th>Z2</th><td>a,&quot;b&quot;</td><td>10%</td></tr>\n"
            "</table>\n");
}

// One longtable of toLatex's output, read back.
struct LatexPart {
  std::string caption;
  std::string columns;  // the column spec
  bool small = false;
  std::vector<std::vector<std::string>> head;   // before \endfirsthead
  std::vector<std::vector<std::string>> again;  // between \endfirsthead and \endhead
  std::vector<std::vector<std::string>> body;   // one entry per line
};

std::vector<std::string> latexCells(std::string line) {
  line.resize(line.size() - 3);  // " \\"
  std::vector<std::string> cells;
  for (std::size_t start = 0;;) {
    const std::size_t end = line.find(" & ", start);
    cells.push_back(line.substr(start, end - start));
    if (end == std::string::npos) return cells;
    start = end + 3;
  }
}

std::vector<LatexPart> latexParts(const std::string& latex) {
  std::vector<LatexPart> parts;
  std::istringstream in(latex);
  std::string line;
  bool small = false;
  enum { Head, Again, Body } stage = Head;
  while (std::getline(in, line)) {
    if (line == "\\begingroup\\small\\setlength{\\tabcolsep}{3pt}") {
      small = true;
    } else if (line.starts_with("\\begin{longtable}{")) {
      parts.push_back({{}, line.substr(18, line.size() - 19), small, {}, {}, {}});
      small = false;
      stage = Head;
    } else if (line.starts_with("\\caption*{\\textbf{") && stage == Head) {
      parts.back().caption = line.substr(18, line.size() - 22);
    } else if (line == "\\endfirsthead") {
      stage = Again;
    } else if (line == "\\endhead") {
      stage = Body;
    } else if (line.ends_with(" \\\\") && !line.starts_with("\\caption")) {
      (stage == Head    ? parts.back().head
       : stage == Again ? parts.back().again
                        : parts.back().body)
          .push_back(latexCells(line));
    }
  }
  return parts;
}

std::vector<std::string> escaped(const std::vector<std::string>& row, std::size_t columns) {
  std::vector<std::string> cells;
  for (std::size_t c = 0; c < columns; ++c)
    cells.push_back(escapeLatex(c < row.size() ? row[c] : ""));
  return cells;
}

std::string numberedText(const std::string& prefix, int count, const std::string& between) {
  std::string text;
  for (int k = 1; k <= count; ++k) {
    if (k > 1) text += between;
    text += prefix + std::to_string(k);
  }
  return text;
}

// A pass of a minimisation: 8 inputs, 40 states.
TextTable passLike() {
  TextTable table{"Проход 2", {{"Состояние", "Класс в P1"}}, 1};
  for (int x = 1; x <= 8; ++x) table.rows[0].push_back("Z" + std::to_string(x));
  table.rows[0].push_back("Класс в P2");
  for (int q = 1; q <= 40; ++q) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row.push_back("A" + std::to_string(q));
    for (int c = 0; c < 10; ++c) row.push_back("K" + std::to_string((q * 7 + c) % 57 + 1));
  }
  return table;
}

// The transitions of 57 states by 8 inputs, states across.
TextTable manyColumns() {
  TextTable table{"Таблица переходов", {{""}}, 1};
  for (int q = 1; q <= 57; ++q) table.rows[0].push_back("A" + std::to_string(q));
  for (int x = 1; x <= 8; ++x) {
    std::vector<std::string>& row = table.rows.emplace_back();
    row.push_back("Z" + std::to_string(x));
    for (int q = 1; q <= 57; ++q) row.push_back(std::to_string((q * x) % 57 + 1));
  }
  return table;
}

// Partitions of up to 255 classes of one state each.
TextTable partitions() {
  TextTable table{"Разбиения", {{"Разбиение", "Классы"}}, 1};
  for (const int classes : {1, 40, 255})
    table.rows.push_back({"P" + std::to_string(classes), numberedText("K", classes, " = {A}, ")});
  return table;
}

// Short symbols beside a column of sentences.
TextTable pairsLike() {
  TextTable table{"Пары", {{"Состояние Мура", "Пара (состояние Мили, выход)", "Откуда пара"}}, 1};
  for (int k = 1; k <= 30; ++k) {
    table.rows.push_back(
        {"A" + std::to_string(k), "(A" + std::to_string(k) + ", W2)",
         "у A" + std::to_string(k) + " нет следующего состояния по Z3, нет и выхода"});
  }
  return table;
}

// A table too wide for the line is set in small type before anything wraps
// or splits; one that fits stays in the body's type.
struct LatexCase {
  const char* name;
  TextTable table;
  bool small;
  bool split;                 // more columns than a line holds
  std::optional<bool> wraps;  // a column of text wraps
};

void PrintTo(const LatexCase& latexCase, std::ostream* out) {
  *out << latexCase.name;
}

class LatexLayout : public testing::TestWithParam<LatexCase> {};

// Every cell is in exactly one part, in its place; the header column and
// the header rows are in every part, repeated on its later pages.
TEST_P(LatexLayout, EveryCellOnceAndEveryRowInEachPart) {
  const TextTable& table = GetParam().table;
  const std::vector<LatexPart> parts = latexParts(toLatex(table));
  ASSERT_FALSE(parts.empty());
  EXPECT_EQ(parts.size() > 1, GetParam().split);
  std::size_t columns = 0;
  for (const auto& row : table.rows) columns = std::max(columns, row.size());

  std::vector<std::vector<std::string>> seen(table.rows.size());
  bool wraps = false;
  for (std::size_t p = 0; p < parts.size(); ++p) {
    const LatexPart& part = parts[p];
    SCOPED_TRACE("part " + std::to_string(p + 1));
    EXPECT_EQ(part.caption, parts.size() == 1 ? table.caption
                                              : table.caption + " (часть " + std::to_string(p + 1) +
                                                    " из " + std::to_string(parts.size()) + ")");
    EXPECT_EQ(part.small, GetParam().small);
    EXPECT_EQ(part.head, part.again);
    ASSERT_EQ(part.head.size(), 1u);
    const std::size_t width = part.head[0].size();
    wraps = wraps || part.columns.find("p{") != std::string::npos;
    // Lines after a row whose first cell is empty carry on its wrapped cells.
    std::vector<std::vector<std::string>> rows = part.head;
    for (const auto& line : part.body) {
      ASSERT_EQ(line.size(), width);
      for (const std::string& cell : line)
        EXPECT_LE(cell.size(), 600u) << "a row taller than a page";
      if (!line[0].empty()) {
        rows.push_back(line);
        continue;
      }
      for (std::size_t c = 1; c < width; ++c) {
        if (!line[c].empty()) rows.back()[c] += " " + line[c];
      }
    }
    ASSERT_EQ(rows.size(), table.rows.size());
    for (std::size_t r = 0; r < rows.size(); ++r) {
      EXPECT_EQ(rows[r][0], escapeLatex(table.rows[r][0]));
      const auto from = rows[r].begin() + (p == 0 ? 0 : 1);
      seen[r].insert(seen[r].end(), from, rows[r].end());
    }
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r)
    EXPECT_EQ(seen[r], escaped(table.rows[r], columns)) << "row " << r;
  if (GetParam().wraps) {
    EXPECT_EQ(wraps, *GetParam().wraps);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tables, LatexLayout,
    testing::Values(LatexCase{"Narrow", sample(), false, false, false},
                    LatexCase{"PassOfEightInputs", passLike(), true, false, std::nullopt},
                    LatexCase{"FiftySevenStatesAcross", manyColumns(), true, true, false},
                    LatexCase{"PartitionsOfManyClasses", partitions(), true, false, true},
                    LatexCase{"SymbolsBesideSentences", pairsLike(), true, false, true}),
    [](const testing::TestParamInfo<LatexCase>& testCase) {
      return std::string(testCase.param.name);
    });

TEST(TextTable, AlignsByCharactersAndPadsShortRows) {
  const TextTable table{"", {{"Ш", "ab"}, {"xyz"}}, 0};
  EXPECT_EQ(toText(table), "Ш    ab\nxyz\n");
  EXPECT_EQ(toCsv(table), "Ш,ab\r\nxyz,\r\n");
}

TEST(TextTable, JoinsTablesWithABlankLineAndWrapsHtmlInAPage) {
  const std::vector<TextTable> tables{{"", {{"a"}}, 0}, {"", {{"b"}}, 0}};
  EXPECT_EQ(formatTables(tables, TableFormat::Text), "a\n\nb\n");
  EXPECT_EQ(formatTables(tables, TableFormat::Csv), "a\r\n\r\nb\r\n");
  const std::string page = formatTables(tables, TableFormat::Html, "Автомат & Co");
  EXPECT_NE(page.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_NE(page.find("<title>Автомат &amp; Co</title>"), std::string::npos);
  EXPECT_LT(page.find("<th>a</th>"), page.find("<th>b</th>"));
}

TEST(TextTable, KnowsTheFormatNamesOfTheCommandLine) {
  EXPECT_EQ(tableFormatNamed("md"), TableFormat::Markdown);
  EXPECT_EQ(tableFormatNamed("latex"), TableFormat::Latex);
  EXPECT_EQ(tableFormatNamed("csv"), TableFormat::Csv);
  EXPECT_EQ(tableFormatNamed("html"), TableFormat::Html);
  EXPECT_EQ(tableFormatNamed("text"), TableFormat::Text);
  EXPECT_EQ(tableFormatNamed("markdown"), std::nullopt);
}

}  // namespace
}  // namespace kviral
