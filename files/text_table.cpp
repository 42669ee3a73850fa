/*
 * Renders TextTable values as aligned plain text, CSV, Markdown, LaTeX or HTML. Rows may differ in
 * length: the column count is that of the longest row, and cellAt gives an empty cell past a row's
 * end, so every format prints full rows. formatTables renders each table in turn and puts a
 * separator between tables; for HTML it wraps them all in one page, which is given the title.
 * tableFormatNamed maps a command-line name to its format.
 */
#include "files/text_table.h"

#include <algorithm>

namespace kviral {

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t displayWidth(std::string_view text) {
  // Counts every byte that is not of the form 10xxxxxx, so each code point counts as one: "абв" is
  // 6 bytes and has a width of 3.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

std::size_t columnCount(const TextTable& table) {
  std::size_t count = 0;
  for (const auto& row : table.rows) count = std::max(count, row.size());
  return count;
}

std::string_view cellAt(const std::vector<std::string>& row, std::size_t column) {
  return column < row.size() ? std::string_view(row[column]) : std::string_view();
}

std::string csvField(std::string_view text) {
  // A field holding none of the comma, quote, CR or LF goes out unchanged; any other is quoted and
  // its quotes are doubled, so a"b becomes "a""b".
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + '"';
}

std::string markdownCell(std::string_view text) {
  std::string cell;
  for (const char c : text) {
    // The pipe would split the cell, and the backslash is escaped so that text already holding one
    // keeps it.
    if (c == '|' || c == '\\') cell += '\\';
    cell += c;
  }
  // An empty cell becomes one space, so the row still reads "|   |".
  return cell.empty() ? " " : cell;
}

}  // namespace

std::optional<TableFormat> tableFormatNamed(std::string_view name) {
  if (name == "text") return TableFormat::Text;
  if (name == "csv") return TableFormat::Csv;
  if (name == "md") return TableFormat::Markdown;
  if (name == "latex") return TableFormat::Latex;
  if (name == "html") return TableFormat::Html;
  return std::nullopt;
}

std::string escapeHtml(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string escapeLatex(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '\\':
        escaped += "\\textbackslash{}";
        break;
      case '~':
        escaped += "\\textasciitilde{}";
        break;
      case '^':
        escaped += "\\textasciicircum{}";
        break;
      case '&':
      case '%':
      case '$':
      case '#':
      case '_':
      case '{':
      case '}':
        escaped += '\\';
        escaped += c;
        break;
      case '-':
        // A lone "-" would join its neighbours into a dash.
        escaped += "-{}";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string htmlPage(std::string_view title, std::string_view body) {
  // The language and charset are fixed for every page.
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  page += escapeHtml(title);
  page +=
      "</title>\n<style>table{border-collapse:collapse;margin:0.5em 0 1em}"
      "th,td{border:1px solid #888;padding:2px 8px;text-align:center}"
      "th{background:#eee}caption{font-weight:bold;text-align:left}</style>\n"
      "</head>\n<body>\n";
  page += body;
  page += "</body>\n</html>\n";
  return page;
}

std::string toText(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  // A column's width is that of its widest cell; a row with no cell in a column adds nothing to
  // its width.
  std::vector<std::size_t> widths(columns);
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], displayWidth(row[c]));
  }
  std::string text;
  if (!table.caption.empty()) text += table.caption + "\n";
  for (const auto& row : table.rows) {
    const std::size_t lineStart = text.size();
    for (std::size_t c = 0; c < columns; ++c) {
      const std::string_view cell = cellAt(row, c);
      if (c > 0) text += "  ";
      text += cell;
      // Padded to the column's width in characters; a cell "ab" in a column 5 wide gets 3 spaces.
      // Columns are set 2 spaces apart.
      text.append(widths[c] - displayWidth(cell), ' ');
    }
    // No blanks at the end of a line.
    const std::size_t end = text.find_last_not_of(' ');
    // A row of empty cells holds only spaces after lineStart; find then lands before lineStart, on
    // the line end of the line above, so the row is cut back to empty without touching the text
    // above it.
    text.resize(end == std::string::npos || end < lineStart ? lineStart : end + 1);
    text += '\n';
  }
  return text;
}

std::string toCsv(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text;
  // CSV lines end in CR LF; the caption takes a line of its own as a single field.
  if (!table.caption.empty()) text += csvField(table.caption) + "\r\n";
  for (const auto& row : table.rows) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) text += ',';
      text += csvField(cellAt(row, c));
    }
    text += "\r\n";
  }
  return text;
}

std::string toMarkdown(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text;
  // The caption is set in bold as it stands; its characters are not escaped.
  if (!table.caption.empty()) text += "**" + table.caption + "**\n\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += "|";
    for (std::size_t c = 0; c < columns; ++c)
      text += " " + markdownCell(cellAt(table.rows[r], c)) + " |";
    text += "\n";
    // Markdown needs a separator after the first row, so row 0 is the header here whatever
    // headerRows says.
    if (r == 0) {
      text += "|";
      for (std::size_t c = 0; c < columns; ++c) text += "---|";
      text += "\n";
    }
  }
  return text;
}

std::string toLatex(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text;
  if (!table.caption.empty()) text += "\\textbf{" + escapeLatex(table.caption) + "}\\\\[2pt]\n";
  // The first column is set left with a rule after it, and the rest centred: 3 columns give
  // "l|cc".
  text += "\\begin{tabular}{l|" + std::string(columns > 0 ? columns - 1 : 0, 'c') + "}\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t c = 0; c < columns; ++c) {
      if (c > 0) text += " & ";
      text += escapeLatex(cellAt(table.rows[r], c));
    }
    text += " \\\\\n";
    // The rule follows the headerRows-th row; with headerRows 0 there is none.
    if (static_cast<int>(r) + 1 == table.headerRows) text += "\\hline\n";
  }
  text += "\\end{tabular}\n";
  return text;
}

std::string toHtml(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text = "<table>\n";
  if (!table.caption.empty()) text += "<caption>" + escapeHtml(table.caption) + "</caption>\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += "<tr>";
    for (std::size_t c = 0; c < columns; ++c) {
      // The first column is also a header, as it labels its row.
      const bool header = static_cast<int>(r) < table.headerRows || c == 0;
      const char* tag = header ? "th" : "td";
      text += '<';
      text += tag;
      text += '>';
      text += escapeHtml(cellAt(table.rows[r], c));
      text += "</";
      text += tag;
      text += '>';
    }
    text += "</tr>\n";
  }
  text += "</table>\n";
  return text;
}

std::string formatTables(const std::vector<TextTable>& tables, TableFormat format,
                         std::string_view title) {
  std::string text;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    // Tables are kept apart by one empty line, CR LF in CSV; HTML tables need no separator.
    if (t > 0 && format != TableFormat::Html) text += format == TableFormat::Csv ? "\r\n" : "\n";
    switch (format) {
      case TableFormat::Text:
        text += toText(tables[t]);
        break;
      case TableFormat::Csv:
        text += toCsv(tables[t]);
        break;
      case TableFormat::Markdown:
        text += toMarkdown(tables[t]);
        break;
      case TableFormat::Latex:
        text += toLatex(tables[t]);
        break;
      case TableFormat::Html:
        text += toHtml(tables[t]);
        break;
    }
  }
  // Only HTML becomes a full page, which carries the title; the other formats ignore it.
  return format == TableFormat::Html ? htmlPage(title, text) : text;
}

}  // namespace kviral
