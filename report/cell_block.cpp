#include "report/cell_block.h"

#include "report/text_table.h"

namespace kviral {

namespace {

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view field, char separator) {
  // A tab that separates is no blank to trim.
  const auto blank = [separator](char c) { return isBlank(c) && c != separator; };
  while (!field.empty() && blank(field.front())) field.remove_prefix(1);
  while (!field.empty() && blank(field.back())) field.remove_suffix(1);
  return field;
}

bool needsQuotes(std::string_view field) {
  return field.find_first_of("\t\r\n\"") != std::string_view::npos;
}

}  // namespace

CellBlock parseCellBlock(std::string_view text) {
  const char separator = text.find('\t') != std::string_view::npos ? '\t' : ',';
  CellBlock block;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;    // the field so far was in quotes
  bool inQuotes = false;  // inside them now
  bool rowStarted = false;
  const auto endField = [&] {
    row.push_back(quoted ? field : std::string(trimmed(field, separator)));
    field.clear();
    quoted = false;
  };
  const auto endRow = [&] {
    endField();
    block.push_back(std::move(row));
    row.clear();
    rowStarted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inQuotes) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        inQuotes = false;
      }
      continue;
    }
    if (c == '"' && std::string_view(trimmed(field, separator)).empty() && !quoted) {
      field.clear();
      quoted = inQuotes = true;
      rowStarted = true;
    } else if (c == separator) {
      endField();
      rowStarted = true;
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else if (!quoted) {
      // Text after a closing quote is dropped, as spreadsheets do.
      field += c;
      rowStarted = true;
    }
  }
  if (rowStarted || !field.empty()) endRow();
  return block;
}

std::string tabSeparated(const CellBlock& block) {
  std::string text;
  for (const std::vector<std::string>& row : block) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += '\t';
      if (!needsQuotes(row[c])) {
        text += row[c];
        continue;
      }
      text += '"';
      for (const char ch : row[c]) text += ch == '"' ? std::string("\"\"") : std::string(1, ch);
      text += '"';
    }
    text += '\n';
  }
  return text;
}

std::string htmlCellTable(const CellBlock& block) {
  std::string html = "<table>";
  for (const std::vector<std::string>& row : block) {
    html += "<tr>";
    for (const std::string& cell : row) html += "<td>" + escapeHtml(cell) + "</td>";
    html += "</tr>";
  }
  html += "</table>";
  return html;
}

}  // namespace kviral
