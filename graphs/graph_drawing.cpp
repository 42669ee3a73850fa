// dot's JSON read by a SAX handler that keeps only the numbers the drawing
// needs: the largest layout is some 25 MB of text, and a whole JSON tree of
// it would take many times that. Tested in tests/graphs/graph_drawing_test.cpp.
#include "graphs/graph_drawing.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>

#include "translation/translation.h"

namespace kviral {
namespace {

using Json = nlohmann::json;

// Where the handler stands in the document.
enum class Place { Top, Objects, Edges, Node, Edge, Other };

struct RawNode {
  long long gvid = -1;
  std::string name;
  std::optional<Point> pos;
  std::optional<double> width;
  std::optional<double> height;
};

struct RawEdge {
  long long gvid = -1;
  long long tail = -1;
  long long head = -1;
  DrawnEdge drawn;
  bool hasPath = false;
};

std::optional<double> numberOf(std::string_view text) {
  // from_chars takes no leading plus; dot writes none.
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

// "x,y"
std::optional<Point> pointOf(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto x = numberOf(text.substr(0, comma));
  const auto y = numberOf(text.substr(comma + 1));
  if (!x || !y) return std::nullopt;
  return Point{*x, *y};
}

// "e,x,y s,x,y x,y x,y ...": the arrow tip, the start's arrow (dropped) and
// the spline, 1 + 3k points. Only the first spline of several is kept.
bool readSpline(std::string_view text, DrawnEdge& edge) {
  text = text.substr(0, text.find(';'));
  edge.path.clear();
  edge.arrowTip.reset();
  while (!text.empty()) {
    const std::size_t space = text.find(' ');
    std::string_view token = text.substr(0, space);
    text.remove_prefix(space == std::string_view::npos ? text.size() : space + 1);
    if (token.empty()) continue;
    const bool tip = token.starts_with("e,");
    const bool start = token.starts_with("s,");
    if (tip || start) token.remove_prefix(2);
    const std::optional<Point> point = pointOf(token);
    if (!point) return false;
    if (tip) {
      edge.arrowTip = point;
    } else if (!start) {
      edge.path.push_back(*point);
    }
  }
  return edge.path.size() >= 4 && (edge.path.size() - 1) % 3 == 0;
}

std::string badValue(std::string_view key, std::string_view value) {
  constexpr std::size_t Shown = 40;
  std::string shown(value.substr(0, Shown));
  if (value.size() > Shown) shown += "...";
  return tr("В раскладке графа от программы dot неверное значение «%1» поля %2", {shown, key});
}

class LayoutHandler : public nlohmann::json_sax<Json> {
 public:
  std::optional<std::string> bb;
  std::vector<RawNode> nodes;
  std::vector<RawEdge> edges;
  // Set when the handler stopped the parser.
  std::optional<Error> failure;
  std::string syntaxError;

  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t value) override { return integer(value); }
  bool number_unsigned(number_unsigned_t value) override {
    return integer(
        value > static_cast<number_unsigned_t>(INT32_MAX) ? -1 : static_cast<long long>(value));
  }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }

  bool string(string_t& value) override {
    const Place place = current();
    if (place == Place::Top && m_key == "bb") {
      bb = value;
    } else if (place == Place::Node) {
      RawNode& node = nodes.back();
      if (m_key == "name") {
        node.name = value;
      } else if (m_key == "pos") {
        node.pos = pointOf(value);
        if (!node.pos) return fail(badValue(m_key, value));
      } else if (m_key == "width" || m_key == "height") {
        const std::optional<double> inches = numberOf(value);
        if (!inches || *inches < 0) return fail(badValue(m_key, value));
        (m_key == "width" ? node.width : node.height) = *inches * 72;
      }
    } else if (place == Place::Edge) {
      RawEdge& edge = edges.back();
      if (m_key == "pos") {
        if (!readSpline(value, edge.drawn)) return fail(badValue(m_key, value));
        edge.hasPath = true;
      } else if (m_key == "lp" || m_key == "tail_lp" || m_key == "head_lp") {
        const std::optional<Point> point = pointOf(value);
        if (!point) return fail(badValue(m_key, value));
        (m_key == "lp" ? edge.drawn.label
                       : (m_key == "tail_lp" ? edge.drawn.tailLabel : edge.drawn.headLabel)) =
            point;
      }
    }
    return true;
  }

  bool start_object(std::size_t /*elements*/) override {
    const Place place = m_places.empty() ? Place::Top : current();
    if (m_places.empty()) {
      m_places.push_back(Place::Top);
    } else if (place == Place::Objects) {
      nodes.emplace_back();
      m_places.push_back(Place::Node);
    } else if (place == Place::Edges) {
      edges.emplace_back();
      m_places.push_back(Place::Edge);
    } else {
      m_places.push_back(Place::Other);
    }
    m_key.clear();
    return true;
  }
  bool end_object() override { return leave(); }
  bool start_array(std::size_t /*elements*/) override {
    Place inner = Place::Other;
    if (!m_places.empty() && current() == Place::Top) {
      if (m_key == "objects") inner = Place::Objects;
      if (m_key == "edges") inner = Place::Edges;
    }
    m_places.push_back(inner);
    return true;
  }
  bool end_array() override { return leave(); }
  bool key(string_t& value) override {
    m_key = value;
    return true;
  }
  bool parse_error(std::size_t /*position*/, const std::string& /*token*/,
                   const nlohmann::detail::exception& error) override {
    syntaxError = error.what();
    return false;
  }

 private:
  Place current() const { return m_places.empty() ? Place::Other : m_places.back(); }
  bool leave() {
    if (!m_places.empty()) m_places.pop_back();
    return true;
  }
  bool integer(long long value) {
    const Place place = current();
    if (place == Place::Node && m_key == "_gvid") nodes.back().gvid = value;
    if (place == Place::Edge) {
      if (m_key == "_gvid") edges.back().gvid = value;
      if (m_key == "tail") edges.back().tail = value;
      if (m_key == "head") edges.back().head = value;
    }
    return true;
  }
  bool fail(std::string message) {
    failure = Error{std::move(message), {}};
    return false;
  }

  std::vector<Place> m_places;
  std::string m_key;
};

// "a12" -> 12; 0 for any other name.
int stateNamed(std::string_view name) {
  if (!name.starts_with('a') || name.size() < 2 || name.size() > 4) return 0;
  int state = 0;
  const auto [end, error] = std::from_chars(name.data() + 1, name.data() + name.size(), state);
  if (error != std::errc() || end != name.data() + name.size() || name[1] == '0') return 0;
  return state;
}

std::string number(long long value) {
  return std::to_string(value);
}

// Every message names dot's output the same way.
Error failed(std::string message) {
  return {std::move(message), {}};
}

Point flipped(Point point, double left, double top) {
  return {point.x - left, top - point.y};
}

void flip(std::optional<Point>& point, double left, double top) {
  if (point) point = flipped(*point, left, top);
}

}  // namespace

Result<GraphDrawing> readLayout(std::string_view json, GraphModel model) {
  LayoutHandler handler;
  bool parsed = false;
  try {
    parsed = Json::sax_parse(json.begin(), json.end(), &handler);
  } catch (const Json::exception& error) {
    handler.syntaxError = error.what();
  }
  if (handler.failure) return *handler.failure;
  if (!parsed) {
    return Error{tr("Раскладка графа от программы dot не прочитана: это не JSON"),
                 handler.syntaxError};
  }

  // The bounding box: its left and top become 0.
  if (!handler.bb)
    return failed(tr("В раскладке графа от программы dot нет размеров рисунка (bb)"));
  const std::string_view bb = *handler.bb;
  const std::size_t middle = bb.find(',', bb.find(',') + 1);
  const std::optional<Point> low =
      middle == std::string_view::npos ? std::nullopt : pointOf(bb.substr(0, middle));
  const std::optional<Point> high =
      middle == std::string_view::npos ? std::nullopt : pointOf(bb.substr(middle + 1));
  if (!low || !high || high->x < low->x || high->y < low->y) return Error{badValue("bb", bb), {}};
  const double left = low->x;
  const double top = high->y;

  GraphDrawing drawing;
  drawing.width = high->x - low->x;
  drawing.height = high->y - low->y;

  // Nodes: by name to the model's states; their _gvids to the states.
  std::vector<bool> placed(model.states.size(), false);
  drawing.states.resize(model.states.size());
  std::map<long long, int> stateOfNode;
  for (RawNode& node : handler.nodes) {
    const int index = indexOfState(model, stateNamed(node.name));
    if (index < 0 || placed[static_cast<std::size_t>(index)] || node.gvid < 0 ||
        stateOfNode.contains(node.gvid)) {
      return failed(tr("В раскладке графа от программы dot лишнее состояние «%1»", {node.name}));
    }
    if (!node.pos || !node.width || !node.height)
      return failed(tr("В раскладке графа от программы dot нет положения или размера состояния %1",
                       {node.name}));
    placed[static_cast<std::size_t>(index)] = true;
    stateOfNode[node.gvid] = model.states[static_cast<std::size_t>(index)];
    drawing.states[static_cast<std::size_t>(index)] = {flipped(*node.pos, left, top), *node.width,
                                                       *node.height};
  }
  for (std::size_t index = 0; index < placed.size(); ++index) {
    if (!placed[index]) {
      return failed(tr("В раскладке графа от программы dot нет состояния a%1",
                       {number(model.states[index])}));
    }
  }

  // Edges: dot numbers them by tail and head, so each is matched to the
  // model's edges between the same states, parallel ones in their order.
  std::map<std::pair<int, int>, std::vector<std::size_t>> modelEdges;
  for (std::size_t index = model.edges.size(); index-- > 0;) {
    modelEdges[{model.edges[index].from, model.edges[index].to}].push_back(index);
  }
  std::stable_sort(handler.edges.begin(), handler.edges.end(),
                   [](const RawEdge& a, const RawEdge& b) { return a.gvid < b.gvid; });
  drawing.edges.resize(model.edges.size());
  for (RawEdge& edge : handler.edges) {
    const auto tail = stateOfNode.find(edge.tail);
    const auto head = stateOfNode.find(edge.head);
    if (tail == stateOfNode.end() || head == stateOfNode.end()) {
      return failed(tr("В раскладке графа от программы dot ребро между неизвестными узлами %1 и %2",
                       {number(edge.tail), number(edge.head)}));
    }
    const auto candidates = modelEdges.find({tail->second, head->second});
    if (candidates == modelEdges.end() || candidates->second.empty())
      return failed(tr("В раскладке графа от программы dot лишнее ребро a%1 -> a%2",
                       {number(tail->second), number(head->second)}));
    const std::size_t index = candidates->second.back();
    candidates->second.pop_back();
    if (!edge.hasPath) {
      return failed(tr("В раскладке графа от программы dot нет пути ребра a%1 -> a%2",
                       {number(tail->second), number(head->second)}));
    }
    DrawnEdge& drawn = edge.drawn;
    for (Point& point : drawn.path) point = flipped(point, left, top);
    flip(drawn.arrowTip, left, top);
    flip(drawn.label, left, top);
    flip(drawn.tailLabel, left, top);
    flip(drawn.headLabel, left, top);
    // Where the layout put a centre label at the tail (layoutText()).
    const GraphEdge& modelEdge = model.edges[index];
    if (!drawn.label && modelEdge.tailLabel.empty() && !modelEdge.label.empty()) {
      drawn.label = drawn.tailLabel;
      drawn.tailLabel.reset();
    }
    drawing.edges[index] = std::move(drawn);
  }
  for (const auto& [ends, left_over] : modelEdges) {
    if (!left_over.empty()) {
      return failed(tr("В раскладке графа от программы dot нет ребра a%1 -> a%2",
                       {number(ends.first), number(ends.second)}));
    }
  }
  drawing.model = std::move(model);
  return drawing;
}

}  // namespace kviral
