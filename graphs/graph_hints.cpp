#include "graphs/graph_hints.h"

#include <charconv>
#include <cstddef>

namespace kviral {

namespace {

std::string stateName(int state) {
  return "a" + std::to_string(state);
}

std::string signal(const char* prefix, int number) {
  return number != 0 ? prefix + std::to_string(number) : "-";
}

}  // namespace

std::string stateHint(const GraphModel& model, int index) {
  if (index < 0 || std::size_t(index) >= model.states.size()) return {};
  std::string hint = stateName(model.states[std::size_t(index)]);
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
  std::string hint = stateName(edge.from) + " → " + stateName(edge.to);
  if (model.kind == AutomatonKind::Moore) {
    const int head = indexOfState(model, edge.to);
    const std::string mark =
        head >= 0 && std::size_t(head) < model.marks.size() ? model.marks[std::size_t(head)] : "-";
    for (const auto& [input, output] : edge.transitions)
      hint += "\n" + signal("z", input) + "/" + mark;
    return hint;
  }
  for (const auto& [input, output] : edge.transitions)
    hint += "\n" + signal("z", input) + "/" + signal("w", output);
  return hint;
}

}  // namespace kviral
