// A table of texts and its forms for terminals, reports and spreadsheets.
// Tables that show automata and explanations are built as TextTable and
// written by one of these, so every form escapes and aligns alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kviral {

struct TextTable {
  std::string caption;  // a line above the table; may be empty
  // rows[r][c]; the first headerRows rows and the first column are headers.
  std::vector<std::vector<std::string>> rows;
  int headerRows = 1;
};

enum class TableFormat { Text, Csv, Markdown, Latex, Html };

// "text", "csv", "md", "latex", "html".
std::optional<TableFormat> tableFormatNamed(std::string_view name);

// Columns padded to their widths (in characters, UTF-8 aware), two blanks
// between; the caption on its own line.
std::string toText(const TextTable& table);
// RFC 4180 fields, CR LF line ends; the caption as a row of one field.
std::string toCsv(const TextTable& table);
// A pipe table after the caption in bold; the first row is the header row.
std::string toMarkdown(const TextTable& table);
// A `longtable` (\usepackage{longtable}), so that a long table goes on over
// pages with its caption and header rows repeated, with a rule under the
// header rows and after the header column. Sized for the line of a 10 pt
// article on A4: a table too wide for it is set in small type, then its
// columns of text wrap, and more columns than a line holds go into several
// tables ("часть 2 из 3"), each with the header column.
std::string toLatex(const TextTable& table);
// A <table> element with <caption> and <th> for header cells.
std::string toHtml(const TextTable& table);

// Several tables one after the other, a blank line between; Html gives a
// whole page titled title, Latex starts with a comment naming the package
// the tables need.
std::string formatTables(const std::vector<TextTable>& tables, TableFormat format,
                         std::string_view title = {});

std::string escapeHtml(std::string_view text);
std::string escapeLatex(std::string_view text);
// A complete UTF-8 HTML page around body.
std::string htmlPage(std::string_view title, std::string_view body);

}  // namespace kviral
