#include "report/text_table.h"

#include <algorithm>

#include "translation/translation.h"

namespace kviral {

namespace {

// Characters, not bytes: UTF-8 continuation bytes do not count.
std::size_t displayWidth(std::string_view text) {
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
    if (c == '|' || c == '\\') cell += '\\';
    cell += c;
  }
  return cell.empty() ? " " : cell;
}

// LaTeX tables are laid out for the line of a 10 pt article on A4, 345 pt,
// less a little: the explanation is such a document, and the tables of an
// automaton are pasted into such documents. Widths are in tenths of a
// point, guessed from the characters on the wide side of Computer Modern's.
constexpr long LatexLine = 3400;
constexpr long LatexGap = 120;         // \tabcolsep on either side of a column
constexpr long LatexCompactGap = 60;   // the same when set to 3 pt
constexpr long LatexLeastWrap = 1000;  // text wraps to no less, unless shorter
// A row cannot break across pages, so a wrapped cell goes on in the rows
// below it after about this many bytes: ten lines at most.
constexpr std::size_t LatexPieceBytes = 400;

long latexWidth(std::string_view text) {
  long width = 0;
  for (const char c : text) {
    if ((c & 0xC0) == 0x80) continue;
    if (c == 'W' || c == 'M') {
      width += 100;
    } else if (c >= 'A' && c <= 'Z') {
      width += 80;
    } else if (c == ' ') {
      width += 33;
    } else {
      width += (c & 0x80) != 0 ? 55 : 50;
    }
  }
  return width;
}

// \small is 9 pt, in a font a little wider than 9/10 of the 10 pt one.
long compact(long width) {
  return width * 19 / 20;
}

struct LatexColumn {
  long natural = 0;    // the widest cell on one line
  long least = 0;      // wrapped: the longest word, or the widest body cell
  bool wraps = false;  // some cell has a blank to break the line at
};

std::vector<LatexColumn> latexColumns(const TextTable& table) {
  std::vector<LatexColumn> columns(std::max<std::size_t>(1, columnCount(table)));
  std::vector<long> body(columns.size());
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    for (std::size_t c = 0; c < table.rows[r].size(); ++c) {
      const std::string_view cell = table.rows[r][c];
      LatexColumn& column = columns[c];
      column.natural = std::max(column.natural, latexWidth(cell));
      if (static_cast<int>(r) >= table.headerRows) body[c] = std::max(body[c], latexWidth(cell));
      for (std::size_t start = 0; start <= cell.size();) {
        const std::size_t end = std::min(cell.find(' ', start), cell.size());
        column.least = std::max(column.least, latexWidth(cell.substr(start, end - start)));
        column.wraps = column.wraps || end < cell.size();
        start = end + 1;
      }
    }
  }
  for (std::size_t c = 0; c < columns.size(); ++c)
    columns[c].least = std::max(columns[c].least, std::min(body[c], LatexLeastWrap));
  return columns;
}

// The header column stays on one line, and so does a column of symbols.
bool canWrap(const std::vector<LatexColumn>& columns, std::size_t c) {
  return c > 0 && columns[c].wraps;
}

// The columns after the header column in groups that each fit a line with
// the header column in front, in small type and wrapped as far as they go.
std::vector<std::vector<std::size_t>> columnGroups(const std::vector<LatexColumn>& columns) {
  auto least = [&](std::size_t c) {
    return compact(canWrap(columns, c) ? columns[c].least : columns[c].natural) + LatexCompactGap;
  };
  std::vector<std::vector<std::size_t>> groups(1);
  long used = least(0);
  for (std::size_t c = 1; c < columns.size(); ++c) {
    if (!groups.back().empty() && used + least(c) > LatexLine) {
      groups.emplace_back();
      used = least(0);
    }
    groups.back().push_back(c);
    used += least(c);
  }
  return groups;
}

// How a group is set: in the normal type if it fits, or else in small type
// with narrower gaps, and if that is still too wide its columns of text
// wrap. A wrapped column gets its least width and a share of the rest of
// the line by how much more it would take.
struct LatexLayout {
  bool compact = false;
  std::vector<long> wrapped;  // by shown column; 0: on one line
};

LatexLayout latexLayout(const std::vector<LatexColumn>& columns,
                        const std::vector<std::size_t>& shown, bool split) {
  LatexLayout layout{false, std::vector<long>(shown.size())};
  long natural = 0;
  for (const std::size_t c : shown) natural += columns[c].natural;
  const long gaps = static_cast<long>(shown.size());
  // The parts of a split table are all in the type they were split for.
  if (!split && natural + gaps * LatexGap <= LatexLine) return layout;
  layout.compact = true;
  long rest = LatexLine - gaps * LatexCompactGap;
  if (compact(natural) <= rest) return layout;
  long wanted = 0;
  for (const std::size_t c : shown) {
    const LatexColumn& column = columns[c];
    if (canWrap(columns, c)) {
      rest -= compact(column.least);
      wanted += compact(column.natural - column.least);
    } else {
      rest -= compact(column.natural);
    }
  }
  rest = std::max(rest, 0L);
  for (std::size_t s = 0; s < shown.size(); ++s) {
    const LatexColumn& column = columns[shown[s]];
    if (canWrap(columns, shown[s]) && wanted > 0) {
      layout.wrapped[s] =
          compact(column.least) + rest * compact(column.natural - column.least) / wanted;
    }
  }
  return layout;
}

// text in pieces of at most `bytes`, cut after ", " or else at a blank.
std::vector<std::string> pieces(std::string_view text, std::size_t bytes) {
  std::vector<std::string> result;
  while (text.size() > bytes) {
    std::size_t cut = text.rfind(", ", bytes);
    if (cut != std::string_view::npos) {
      ++cut;
    } else {
      cut = text.rfind(' ', bytes);
      if (cut == std::string_view::npos || cut == 0) {
        // No blank: cut between characters.
        cut = bytes;
        while (cut > 1 && (text[cut] & 0xC0) == 0x80) --cut;
      }
    }
    result.emplace_back(text.substr(0, cut));
    text.remove_prefix(cut + (text[cut] == ' ' ? 1 : 0));
  }
  result.emplace_back(text);
  return result;
}

std::string latexRow(const std::vector<std::string_view>& cells) {
  std::string text;
  for (std::size_t c = 0; c < cells.size(); ++c) {
    if (c > 0) text += " & ";
    text += escapeLatex(cells[c]);
  }
  return text + " \\\\\n";
}

// One longtable of the header column and the columns `group`; part names
// the group among several.
std::string latexGroup(const TextTable& table, const std::vector<LatexColumn>& columns,
                       const std::vector<std::size_t>& group, const std::string& part) {
  std::vector<std::size_t> shown{0};
  shown.insert(shown.end(), group.begin(), group.end());
  const LatexLayout layout = latexLayout(columns, shown, !part.empty());

  std::string text = layout.compact ? "\\begingroup\\small\\setlength{\\tabcolsep}{3pt}\n" : "";
  text += "\\begin{longtable}{l|";
  for (std::size_t s = 1; s < shown.size(); ++s) {
    const long width = layout.wrapped[s];
    text += width == 0
                ? std::string("c")
                : "p{" + std::to_string(width / 10) + "." + std::to_string(width % 10) + "pt}";
  }
  text += "}\n";

  auto rowsFrom = [&](std::size_t first, std::size_t last) {
    std::string rows;
    for (std::size_t r = first; r < last; ++r) {
      std::vector<std::vector<std::string>> cells;
      std::size_t lines = 1;
      for (std::size_t s = 0; s < shown.size(); ++s) {
        const std::string_view cell = cellAt(table.rows[r], shown[s]);
        cells.push_back(layout.wrapped[s] > 0 ? pieces(cell, LatexPieceBytes)
                                              : std::vector<std::string>{std::string(cell)});
        lines = std::max(lines, cells.back().size());
      }
      for (std::size_t line = 0; line < lines; ++line) {
        std::vector<std::string_view> row;
        row.reserve(cells.size());
        for (const auto& cell : cells)
          row.push_back(line < cell.size() ? std::string_view(cell[line]) : std::string_view());
        rows += latexRow(row);
      }
    }
    return rows;
  };
  const std::size_t headerRows =
      std::min(table.rows.size(), static_cast<std::size_t>(std::max(table.headerRows, 0)));
  std::string header = rowsFrom(0, headerRows);
  if (headerRows > 0) header += "\\hline\n";
  auto captionRow = [&](const std::string& note) {
    if (table.caption.empty() && note.empty()) return std::string();
    return "\\caption*{\\textbf{" + escapeLatex(table.caption) +
           (note.empty() ? std::string() : escapeLatex(" (" + note + ")")) + "}}\\\\\n";
  };
  // The caption and the header rows again on every page the table goes on to.
  const std::string first = captionRow(part) + header;
  if (!first.empty()) {
    text += first + "\\endfirsthead\n";
    text += captionRow(part.empty() ? tr("продолжение") : tr("%1, продолжение", {part})) + header +
            "\\endhead\n";
  }
  text += rowsFrom(headerRows, table.rows.size());
  text += "\\end{longtable}\n";
  return layout.compact ? text + "\\endgroup\n" : text;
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
  // The page is in the language its texts were translated into.
  std::string page = "<!DOCTYPE html>\n<html lang=\"" + translationLanguage() +
                     "\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  page += escapeHtml(title);
  page +=
      "</title>\n<style>table{border-collapse:collapse;margin:0.5em 0 1em}"
      "th,td{border:1px solid #888;padding:2px 8px;text-align:center}"
      // The headers' ground is light: their text is dark too, so that they
      // read where the page takes a dark desktop's light text.
      "th{background:#eee;color:#000}caption{font-weight:bold;text-align:left}</style>\n"
      "</head>\n<body>\n";
  page += body;
  page += "</body>\n</html>\n";
  return page;
}

std::string toText(const TextTable& table) {
  const std::size_t columns = columnCount(table);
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
      text.append(widths[c] - displayWidth(cell), ' ');
    }
    // No blanks at the end of a line.
    const std::size_t end = text.find_last_not_of(' ');
    text.resize(end == std::string::npos || end < lineStart ? lineStart : end + 1);
    text += '\n';
  }
  return text;
}

std::string toCsv(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text;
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
  if (!table.caption.empty()) text += "**" + table.caption + "**\n\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += "|";
    for (std::size_t c = 0; c < columns; ++c)
      text += " " + markdownCell(cellAt(table.rows[r], c)) + " |";
    text += "\n";
    if (r == 0) {
      text += "|";
      for (std::size_t c = 0; c < columns; ++c) text += "---|";
      text += "\n";
    }
  }
  return text;
}

std::string toLatex(const TextTable& table) {
  const std::vector<LatexColumn> columns = latexColumns(table);
  const std::vector<std::vector<std::size_t>> groups = columnGroups(columns);
  std::string text;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (g > 0) text += '\n';
    text += latexGroup(table, columns, groups[g],
                       groups.size() == 1 ? std::string()
                                          : tr("часть %1 из %2", {std::to_string(g + 1),
                                                                  std::to_string(groups.size())}));
  }
  return text;
}

std::string toHtml(const TextTable& table) {
  const std::size_t columns = columnCount(table);
  std::string text = "<table>\n";
  if (!table.caption.empty()) text += "<caption>" + escapeHtml(table.caption) + "</caption>\n";
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    text += "<tr>";
    for (std::size_t c = 0; c < columns; ++c) {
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
  std::string text = format == TableFormat::Latex
                         ? std::string(tr("% Для таблиц нужен \\usepackage{longtable}")) + "\n\n"
                         : "";
  for (std::size_t t = 0; t < tables.size(); ++t) {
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
  return format == TableFormat::Html ? htmlPage(title, text) : text;
}

}  // namespace kviral
