#include "graphs/graph_hints.h"

#include <charconv>
#include <cstddef>

#include "graphs/dot_writer.h"

namespace kviral {

namespace {

// "w2", or "-" for a cell without an output.
std::string outputOf(int output) {
  return output != 0 ? dot::outputName(output) : "-";
}

}  // namespace

std::string stateHint(const GraphModel& model, int index) {
  if (index < 0 || std::size_t(index) >= model.states.size()) return {};
  std::string hint = dot::stateName(model.states[std::size_t(index)]);
  if (model.kind == AutomatonKind::Moore && std::size_t(index) < model.marks.size())
    hint += " / " + model.marks[std::size_t(index)];
  return hint;
}

std::optional<int> stateNumberOf(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // The Latin a of the names, or the Cyrillic а or А (in UTF-8) that looks
  // the same.
  if (text.size() >= 2 && text[0] == '\xd0' && (text[1] == '\xb0' || text[1] == '\x90')) {
    text.remove_prefix(2);
  } else if (!text.empty() && (text[0] == 'a' || text[0] == 'A')) {
    text.remove_prefix(1);
  }
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || number < 1)
    return std::nullopt;
  return number;
}

std::string edgeHint(const GraphModel& model, int index) {
  if (index < 0 || std::size_t(index) >= model.edges.size()) return {};
  const GraphEdge& edge = model.edges[std::size_t(index)];
  std::string hint = dot::stateName(edge.from) + " → " + dot::stateName(edge.to);
  if (model.kind == AutomatonKind::Moore) {
    const int head = indexOfState(model, edge.to);
    const std::string mark =
        head >= 0 && std::size_t(head) < model.marks.size() ? model.marks[std::size_t(head)] : "-";
    for (const auto& [input, output] : edge.transitions)
      hint += "\n" + dot::inputName(input) + "/" + mark;
    return hint;
  }
  for (const auto& [input, output] : edge.transitions)
    hint += "\n" + dot::inputName(input) + "/" + outputOf(output);
  return hint;
}

}  // namespace kviral
