/*
 * Writes a laid-out graph as TikZ source. tikzText walks the model's states and edges by index, in
 * step with the drawing's placed shapes. It emits one node per state, one draw path per edge, and
 * a node for each placed edge label. Coordinates pass through pt, and text passes through
 * latexText.
 */
#include "graphs/tikz_picture.h"

#include <algorithm>
#include <charconv>
#include <initializer_list>
#include <string_view>

#include "graphs/dot_writer.h"

namespace kviral {
namespace {

// Numbers for TikZ: points to two decimals, in the C locale.
std::string pt(double value) {
  char buffer[32];
  // When to_chars reports an error, such as too small a buffer, the number is written as 0.
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
  return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Text safe in LaTeX's text mode; line breaks become \\.
std::string latexText(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\n':
        out += "\\\\";
        break;
      case '\\':
        out += "\\textbackslash{}";
        break;
      case '~':
        out += "\\textasciitilde{}";
        break;
      case '^':
        out += "\\textasciicircum{}";
        break;
      case '#':
      case '$':
      case '%':
      case '&':
      case '_':
      case '{':
      case '}':
        out += '\\';
        out += c;
        break;
      // "--" would print a dash.
      case '-':
        out += "-{}";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

std::string tikzText(const GraphDrawing& drawing) {
  const GraphModel& model = drawing.model;
  std::string text = "\\begin{tikzpicture}[x=1pt,y=1pt,>=stealth]\n";
  const auto put = [&text](std::initializer_list<std::string_view> parts) {
    for (const std::string_view part : parts) text += part;
  };
  // TikZ's y goes up.
  const auto at = [&put, height = drawing.height](Point point) {
    // Example: with height 200, the point (10, 50) prints as (10.00,150.00).
    put({"(", pt(point.x), ",", pt(height - point.y), ")"});
  };
  // The walk stops at the shorter of the two lists, so states the drawing did not place are left
  // out.
  for (std::size_t index = 0; index < model.states.size() && index < drawing.states.size();
       ++index) {
    const int state = model.states[index];
    const DrawnState& drawn = drawing.states[index];
    // The same name serves as the TikZ node name that the node is referenced by and, escaped, as
    // its visible text.
    const std::string name = dot::stateName(state);
    // The circle's diameter is the smaller side of the state's box.
    put({"\\node[draw,circle,align=center,inner sep=0pt,minimum size=",
         pt(std::min(drawn.width, drawn.height)), "pt"});
    // The initial state as dot draws it.
    if (state == 1) put({",draw=blue,thick"});
    put({"] (", name, ") at "});
    at(drawn.centre);
    put({" {", latexText(name)});
    // A Moore state shows its mark on a second line.
    if (model.kind == AutomatonKind::Moore && index < model.marks.size())
      put({"\\\\", latexText(model.marks[index])});
    put({"};\n"});
  }
  for (std::size_t index = 0; index < model.edges.size() && index < drawing.edges.size(); ++index) {
    const GraphEdge& edge = model.edges[index];
    const DrawnEdge& drawn = drawing.edges[index];
    if (drawn.path.empty()) continue;
    put({drawn.arrowTip ? "\\draw[->] " : "\\draw "});
    at(drawn.path.front());
    // After the first point, points come in threes: two controls and an endpoint. Example: seven
    // points give two curves, 0 to 3 and 3 to 6.
    for (std::size_t point = 1; point + 2 < drawn.path.size(); point += 3) {
      put({" .. controls "});
      at(drawn.path[point]);
      put({" and "});
      at(drawn.path[point + 1]);
      put({" .. "});
      at(drawn.path[point + 2]);
    }
    // The tip is reached by a straight segment from the curve's end, which carries the arrowhead
    // that -> draws.
    if (drawn.arrowTip) {
      put({" -- "});
      at(*drawn.arrowTip);
    }
    put({";\n"});
    const auto label = [&](const std::optional<Point>& place, const std::string& content) {
      // A label is skipped when it has no place or its text is empty.
      if (!place || content.empty()) return;
      put({"\\node[font=\\small,align=center,inner sep=1pt] at "});
      at(*place);
      put({" {", latexText(content), "};\n"});
    };
    label(drawn.label, edge.label);
    label(drawn.tailLabel, edge.tailLabel);
    label(drawn.headLabel, edge.headLabel);
  }
  put({"\\end{tikzpicture}\n"});
  return text;
}

}  // namespace kviral
