#include "report/karnaugh_map.h"

#include <algorithm>
#include <array>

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

// The runs of positions 0..2^bits-1 along an axis whose Gray codes cube
// holds on those bits, cut at the ends.
std::vector<std::pair<int, int>> axisRuns(std::uint64_t mask, std::uint64_t value, int bits) {
  std::vector<std::pair<int, int>> runs;
  const int count = 1 << bits;
  for (int position = 0; position < count; ++position) {
    if ((gray(static_cast<std::uint64_t>(position)) & mask) != value) continue;
    if (!runs.empty() && runs.back().first + runs.back().second == position)
      ++runs.back().second;
    else
      runs.emplace_back(position, 1);
  }
  return runs;
}

// Cell geometry of the SVG picture, in pixels.
constexpr int SvgCell = 36;
constexpr int SvgLeft = 76;
constexpr int SvgTop = 44;

std::string number(double value) {
  std::string text = std::to_string(value);
  text.erase(text.find_last_not_of('0') + 1);
  if (text.back() == '.') text.pop_back();
  return text;
}

}  // namespace

std::vector<MapRectangle> productRectangles(const Cube& cube, int variables) {
  const int columnBits = variables / 2;
  const int rowBits = variables - columnBits;
  const std::uint64_t columnMask = (std::uint64_t{1} << columnBits) - 1;
  const auto rows = axisRuns(cube.mask >> columnBits, cube.value >> columnBits, rowBits);
  const auto columns = axisRuns(cube.mask & columnMask, cube.value & columnMask, columnBits);
  std::vector<MapRectangle> rectangles;
  for (const auto& [row, height] : rows) {
    for (const auto& [column, width] : columns) rectangles.push_back({row, column, height, width});
  }
  return rectangles;
}

std::optional<MapPicture> mapPicture(const Equation& equation, int inputWidth) {
  const int variables = equation.function.variables;
  if (variables > MaxMapVariables) return std::nullopt;
  const int columnBits = variables / 2;
  const int rowBits = variables - columnBits;
  MapPicture picture;
  picture.name = equation.name;
  picture.rowAxis =
      rowBits > 0 ? axisName(variables - 1, columnBits, inputWidth, equation.ofStateOnly) : "";
  picture.columnAxis =
      columnBits > 0 ? axisName(columnBits - 1, 0, inputWidth, equation.ofStateOnly) : "";
  for (std::uint64_t row = 0; row < (std::uint64_t{1} << rowBits); ++row)
    picture.rowLabels.push_back(rowBits > 0 ? bitPattern(gray(row), rowBits) : "");
  for (std::uint64_t column = 0; column < (std::uint64_t{1} << columnBits); ++column)
    picture.columnLabels.push_back(columnBits > 0 ? bitPattern(gray(column), columnBits) : "");
  std::vector<char> value(std::size_t{1} << variables, '-');
  for (std::uint64_t point : equation.function.on) value[point] = '1';
  for (std::uint64_t point : equation.function.off) value[point] = '0';
  for (std::uint64_t row = 0; row < picture.rowLabels.size(); ++row) {
    for (std::uint64_t column = 0; column < picture.columnLabels.size(); ++column)
      picture.cells.push_back(value[(gray(row) << columnBits) | gray(column)]);
  }
  for (const Cube& cube : equation.cover.cubes) {
    const Equation one{equation.name, equation.function, {{cube}, true}, equation.ofStateOnly};
    picture.groups.push_back({equationText(one, inputWidth), productRectangles(cube, variables)});
  }
  return picture;
}

std::string_view mapGroupColour(std::size_t group) {
  static constexpr std::array<std::string_view, 8> Colours{
      "#d62728", "#1f77b4", "#2ca02c", "#ff7f0e", "#9467bd", "#8c564b", "#e377c2", "#17a2b8"};
  return Colours[group % Colours.size()];
}

double mapGroupInset(std::size_t group) {
  return 0.08 + 0.07 * static_cast<double>(group % 3);
}

std::string karnaughSvg(const MapPicture& picture) {
  const int width = SvgLeft + picture.columns() * SvgCell + 8;
  const int height = SvgTop + picture.rows() * SvgCell + 8;
  std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width=")" + std::to_string(width) +
                    "\" height=\"" + std::to_string(height) +
                    "\" font-family=\"sans-serif\" font-size=\"13\" role=\"img\">\n";
  svg += "<title>" + escapeHtml(tr("Карта Карно %1", {picture.name})) + "</title>\n";
  // The row variables left of the column labels, the column variables
  // above them.
  svg += R"(<text x="4" y=")" + std::to_string(SvgTop - 8) + "\">" + escapeHtml(picture.rowAxis) +
         "</text>\n";
  svg += "<text x=\"" + std::to_string(SvgLeft + picture.columns() * SvgCell) +
         R"(" y="14" text-anchor="end">)" + escapeHtml(picture.columnAxis) + "</text>\n";
  svg += R"(<line x1="4" y1="4" x2=")" + std::to_string(SvgLeft) + "\" y2=\"" +
         std::to_string(SvgTop) + "\" stroke=\"#888\"/>\n";
  for (int column = 0; column < picture.columns(); ++column) {
    svg += "<text x=\"" + std::to_string(SvgLeft + column * SvgCell + SvgCell / 2) + "\" y=\"" +
           std::to_string(SvgTop - 8) + R"(" text-anchor="middle">)" +
           escapeHtml(picture.columnLabels[static_cast<std::size_t>(column)]) + "</text>\n";
  }
  for (int row = 0; row < picture.rows(); ++row) {
    const int y = SvgTop + row * SvgCell + SvgCell / 2 + 5;
    svg += "<text x=\"" + std::to_string(SvgLeft - 6) + "\" y=\"" + std::to_string(y) +
           R"(" text-anchor="end">)" +
           escapeHtml(picture.rowLabels[static_cast<std::size_t>(row)]) + "</text>\n";
    for (int column = 0; column < picture.columns(); ++column) {
      svg += "<rect x=\"" + std::to_string(SvgLeft + column * SvgCell) + "\" y=\"" +
             std::to_string(SvgTop + row * SvgCell) + "\" width=\"" + std::to_string(SvgCell) +
             "\" height=\"" + std::to_string(SvgCell) + R"(" fill="none" stroke="#888"/>)";
      svg += "<text x=\"" + std::to_string(SvgLeft + column * SvgCell + SvgCell / 2) + "\" y=\"" +
             std::to_string(y) + R"(" text-anchor="middle">)" +
             std::string(1, picture.cell(row, column)) + "</text>\n";
    }
  }
  for (std::size_t g = 0; g < picture.groups.size(); ++g) {
    const double inset = mapGroupInset(g) * SvgCell;
    for (const MapRectangle& r : picture.groups[g].rectangles) {
      svg += R"(<rect class="group" x=")" + number(SvgLeft + r.column * SvgCell + inset) +
             "\" y=\"" + number(SvgTop + r.row * SvgCell + inset) + "\" width=\"" +
             number(r.columns * SvgCell - 2 * inset) + "\" height=\"" +
             number(r.rows * SvgCell - 2 * inset) + R"(" rx="8" fill="none" stroke=")" +
             std::string(mapGroupColour(g)) + R"(" stroke-width="2.5"><title>)" +
             escapeHtml(picture.groups[g].product) + "</title></rect>\n";
    }
  }
  svg += "</svg>\n";
  return svg;
}

std::string karnaughTikz(const MapPicture& picture) {
  std::string tex = "\\begin{center}\n";
  for (std::size_t g = 0; g < picture.groups.size() && g < 8; ++g) {
    tex += "\\definecolor{kmap" + std::string(1, letterOf(g)) + "}{HTML}{" +
           std::string(mapGroupColour(g).substr(1)) + "}\n";
  }
  tex += "\\begin{tikzpicture}[x=0.75cm,y=-0.75cm]\n";
  tex += "\\draw[gray] (0,0) grid (" + std::to_string(picture.columns()) + "," +
         std::to_string(picture.rows()) + ");\n";
  tex += "\\node[anchor=south east,font=\\scriptsize] at (-0.1,-0.5) {" +
         escapeLatex(picture.rowAxis + " \\ " + picture.columnAxis) + "};\n";
  for (int column = 0; column < picture.columns(); ++column) {
    tex += "\\node[font=\\scriptsize] at (" + number(column + 0.5) + ",-0.3) {" +
           escapeLatex(picture.columnLabels[static_cast<std::size_t>(column)]) + "};\n";
  }
  for (int row = 0; row < picture.rows(); ++row) {
    tex += "\\node[anchor=east,font=\\scriptsize] at (-0.1," + number(row + 0.5) + ") {" +
           escapeLatex(picture.rowLabels[static_cast<std::size_t>(row)]) + "};\n";
    for (int column = 0; column < picture.columns(); ++column) {
      tex += "\\node at (" + number(column + 0.5) + "," + number(row + 0.5) + ") {" +
             escapeLatex(std::string(1, picture.cell(row, column))) + "};\n";
    }
  }
  for (std::size_t g = 0; g < picture.groups.size(); ++g) {
    const double inset = mapGroupInset(g);
    const std::string colour = "kmap" + std::string(1, letterOf(g % 8));
    for (const MapRectangle& r : picture.groups[g].rectangles) {
      tex += "\\draw[" + colour + ",very thick,rounded corners=3pt] (" + number(r.column + inset) +
             "," + number(r.row + inset) + ") rectangle (" + number(r.column + r.columns - inset) +
             "," + number(r.row + r.rows - inset) + ");\n";
    }
  }
  tex += "\\end{tikzpicture}\n\n";
  std::string legend;
  for (std::size_t g = 0; g < picture.groups.size(); ++g) {
    if (!legend.empty()) legend += ", ";
    legend += "\\textcolor{kmap" + std::string(1, letterOf(g % 8)) + "}{" +
              escapeLatex(picture.groups[g].product) + "}";
  }
  tex += escapeLatex(tr("Карта Карно %1", {picture.name})) + (legend.empty() ? "" : ": " + legend) +
         "\n\\end{center}\n";
  return tex;
}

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
