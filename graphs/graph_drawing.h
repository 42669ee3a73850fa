// A graph laid out: where dot put each state, edge and label, read from its
// JSON output (-Tjson0) of layoutText(). Coordinates are points (1/72 inch)
// with the origin at the top left and y downwards. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "graphs/graph_model.h"
#include "model/result.h"

namespace kviral {

struct Point {
  double x = 0;
  double y = 0;
};

struct DrawnState {
  Point centre;
  double width = 0;  // points
  double height = 0;
};

struct DrawnEdge {
  // A cubic Bézier spline: the first point, then three points for each
  // segment. Straight edges are splines too.
  std::vector<Point> path;
  // The tip of the arrowhead, whose base is the last point of path.
  std::optional<Point> arrowTip;
  // The centres of the model edge's label, tail label and head label.
  std::optional<Point> label;
  std::optional<Point> tailLabel;
  std::optional<Point> headLabel;
};

struct GraphDrawing {
  GraphModel model;
  double width = 0;  // the bounding box, points
  double height = 0;
  std::vector<DrawnState> states;  // by index of model.states
  std::vector<DrawnEdge> edges;    // by index of model.edges
};

// dot's -Tjson0 output for layoutText(model): an error naming what is
// wrong when it is no such output (not JSON, a node or edge missing or
// not the model's, a position that is no number).
Result<GraphDrawing> readLayout(std::string_view json, GraphModel model);

}  // namespace kviral
