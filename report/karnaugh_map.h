// Karnaugh maps of equations of up to six variables, as tables: rows over
// the upper half of the variables and columns over the lower half, both in
// Gray-code order, so that neighbouring cells differ in one variable. A cell
// shows the function's value (1, 0 or "-") and the letters of the chosen
// products that hold it; the caption names each letter's product. The
// pictures outline each chosen product's cells instead.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/synthesis.h"
#include "report/text_table.h"

namespace kviral {

inline constexpr int MaxMapVariables = 6;

// Nothing for an equation of more than MaxMapVariables variables.
std::optional<TextTable> karnaughMap(const Equation& equation, int inputWidth);

// A rectangle of cells of a map: its top row, left column and size.
struct MapRectangle {
  int row = 0;
  int column = 0;
  int rows = 1;
  int columns = 1;
  bool operator==(const MapRectangle&) const = default;
};

// The cells cube holds on the map of variables, as rectangles row by row: a
// product that wraps around an edge is cut there, so a group of the four
// corners is four rectangles of one cell.
std::vector<MapRectangle> productRectangles(const Cube& cube, int variables);

// One chosen product on its map: how it is written and where it lies.
struct MapGroup {
  std::string product;
  std::vector<MapRectangle> rectangles;
};

// A map as the pictures draw it: the Gray-coded labels of the rows and the
// columns, the value of every cell and the chosen products.
struct MapPicture {
  std::string name;        // the signal: "D0"
  std::string rowAxis;     // the row variables: "q1 q0"
  std::string columnAxis;  // the column variables; empty for one variable
  std::vector<std::string> rowLabels;
  std::vector<std::string> columnLabels;
  std::vector<char> cells;       // '1', '0' or '-', by row and then column
  std::vector<MapGroup> groups;  // in the order of the cover
  int rows() const { return static_cast<int>(rowLabels.size()); }
  int columns() const { return static_cast<int>(columnLabels.size()); }
  char cell(int row, int column) const {
    return cells[static_cast<std::size_t>(row) * columnLabels.size() +
                 static_cast<std::size_t>(column)];
  }
};

// Nothing for an equation of more than MaxMapVariables variables.
std::optional<MapPicture> mapPicture(const Equation& equation, int inputWidth);

// The colour a group is outlined in, "#rrggbb": neighbours in the cover
// differ, and every colour stands out on white.
std::string_view mapGroupColour(std::size_t group);
// How far inside its cells a group's outline runs, as a share of a cell's
// side, so that groups sharing cells stay apart; with the colour it differs
// between any two of 24 groups in a row.
double mapGroupInset(std::size_t group);

// The map drawn with its groups outlined: an SVG element to put in HTML,
// and a tikzpicture (\usepackage{tikz}) with the products under it.
std::string karnaughSvg(const MapPicture& picture);
std::string karnaughTikz(const MapPicture& picture);

}  // namespace kviral
