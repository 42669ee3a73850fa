/*
 * Checks the five text forms of a table against exact strings, the character-based alignment of
 * plain text, the joining of several tables and the HTML page around them, and the command-line
 * names of the forms.
 */
#include "files/text_table.h"

#include <gtest/gtest.h>

namespace kviral {
namespace {

// A small table with the characters each form must escape.
TextTable sample() {
  // The last argument 1 makes the first column a heading column, as the th cells and the l| column
  // in the expected HTML and LaTeX show; the first row is the heading row in each form.
  return {"Таблица <1>", {{"", "A1", "A|2"}, {"Z1", "2", "-"}, {"Z2", "a,\"b\"", "10%"}}, 1};
}

TEST(TextTable, WritesEachFormEscapingItsSpecialCharacters) {
  // Each column except the last is padded to its widest cell plus two spaces: column 1 is two
  // wide, so the empty corner becomes four spaces, and column 2 is five wide, so A1 is followed by
  // five spaces.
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
            "\\textbf{Таблица <1>}\\\\[2pt]\n"
            "\\begin{tabular}{l|cc}\n"
            " & A1 & A|2 \\\\\n"
            "\\hline\n"
            "Z1 & 2 & -{} \\\\\n"
            "Z2 & a,\"b\" & 10\\% \\\\\n"
            "\\end{tabular}\n");
  EXPECT_EQ(toHtml(sample()),
            "<table>\n"
            "<caption>Таблица &lt;1&gt;</caption>\n"
            "<tr><th></th><th>A1</th><th>A|2</th></tr>\n"
            "<tr><th>Z1</th><td>2</td><td>-</td></tr>\n"
            "<tr><th>Z2</th><td>a,&quot;b&quot;</td><td>10%</td></tr>\n"
            "</table>\n");
}

TEST(TextTable, AlignsByCharactersAndPadsShortRows) {
  const TextTable table{"", {{"Ш", "ab"}, {"xyz"}}, 0};
  // Ш counts as one character although it takes two UTF-8 bytes, so it is padded like a one-letter
  // cell; the short row gets an empty CSV cell but no trailing padding in text.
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
  // Only the short name md is accepted.
  EXPECT_EQ(tableFormatNamed("markdown"), std::nullopt);
}

}  // namespace
}  // namespace kviral
