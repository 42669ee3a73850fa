#include "report/karnaugh_map.h"

#include <algorithm>

#include "report/hdl.h"
#include "report/synthesis_report.h"
#include "translation/translation.h"

namespace kviral {

namespace {

std::uint64_t gray(std::uint64_t n) {
  return n ^ (n >> 1);
}

// The names of variables high..low, joined: "q1 q0".
std::string axisName(int high, int low, int inputWidth, bool stateOnly) {
  std::string text;
  for (int variable = high; variable >= low; --variable) {
    if (!text.empty()) text += ' ';
    text += variableName(variable, inputWidth, stateOnly);
  }
  return text;
}

char letterOf(std::size_t index) {
  return static_cast<char>('a' + index % 26);
}

}  // namespace

std::optional<TextTable> karnaughMap(const Equation& equation, int inputWidth) {
  const int variables = equation.function.variables;
  if (variables > MaxMapVariables) return std::nullopt;
  const int columnBits = variables / 2;
  const int rowBits = variables - columnBits;
  std::vector<char> value(std::size_t{1} << variables, '-');
  for (std::uint64_t point : equation.function.on) value[point] = '1';
  for (std::uint64_t point : equation.function.off) value[point] = '0';

  TextTable table;
  std::string products;
  for (std::size_t i = 0; i < equation.cover.cubes.size(); ++i) {
    const Equation one{
        equation.name, equation.function, {{equation.cover.cubes[i]}, true}, equation.ofStateOnly};
    products += std::string(products.empty() ? "" : ", ") + letterOf(i) + " = " +
                equationText(one, inputWidth);
  }
  table.caption = tr("Карта Карно %1%2", {equation.name, products.empty() ? "" : ": " + products});
  const std::string rowAxis =
      rowBits > 0 ? axisName(variables - 1, columnBits, inputWidth, equation.ofStateOnly) : "";
  const std::string columnAxis =
      columnBits > 0 ? axisName(columnBits - 1, 0, inputWidth, equation.ofStateOnly) : "";
  std::vector<std::string> header{rowAxis + " \\ " + columnAxis};
  for (std::uint64_t column = 0; column < (std::uint64_t{1} << columnBits); ++column)
    header.push_back(columnBits > 0 ? bitPattern(gray(column), columnBits) : "");
  table.rows.push_back(std::move(header));
  for (std::uint64_t row = 0; row < (std::uint64_t{1} << rowBits); ++row) {
    std::vector<std::string> cells{bitPattern(gray(row), rowBits)};
    for (std::uint64_t column = 0; column < (std::uint64_t{1} << columnBits); ++column) {
      const std::uint64_t point = (gray(row) << columnBits) | gray(column);
      std::string cell(1, value[point]);
      std::string letters;
      for (std::size_t i = 0; i < equation.cover.cubes.size(); ++i) {
        if (equation.cover.cubes[i].contains(point)) letters += letterOf(i);
      }
      if (!letters.empty()) cell += " " + letters;
      cells.push_back(std::move(cell));
    }
    table.rows.push_back(std::move(cells));
  }
  return table;
}

}  // namespace kviral
