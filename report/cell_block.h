// A block of cells as the clipboard carries it between tables: rows of
// tab-separated fields, as spreadsheets copy them, or comma-separated ones;
// and the same block written back as tab-separated text and as an HTML
// table for office programs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kviral {

using CellBlock = std::vector<std::vector<std::string>>;  // [row][column]

// Fields are separated by tabs when the text has any, else by commas. Lines
// end in LF, CR LF or CR; the line end after the last row adds no row. A
// field in double quotes may hold separators, line ends and "" for a quote;
// blanks around a field without quotes are dropped. Rows may differ in
// length.
CellBlock parseCellBlock(std::string_view text);

// Tab-separated, a line end after every row; a field holding a tab, a line
// end or a quote goes in quotes.
std::string tabSeparated(const CellBlock& block);
// A <table> of the cells, escaped, in an HTML fragment.
std::string htmlCellTable(const CellBlock& block);

}  // namespace kviral
