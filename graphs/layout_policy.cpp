#include "graphs/layout_policy.h"

namespace kviral {

GraphSize graphSizeOf(std::string_view description) {
  GraphSize size;
  while (!description.empty()) {
    const std::size_t end = description.find('\n');
    const std::string_view line = description.substr(0, end);
    if (line.find(" -> ") != std::string_view::npos) {
      ++size.edges;
    } else if (line.find("[shape=circle") != std::string_view::npos) {
      ++size.nodes;
    }
    if (end == std::string_view::npos) break;
    description.remove_prefix(end + 1);
  }
  return size;
}

bool forceLayout(GraphSize size) {
  return size.edges > DefaultLayoutMaxEdges && size.nodes > RankedLayoutMaxNodes;
}

bool labelsAtTails(GraphSize size) {
  return size.edges > DefaultLayoutMaxEdges;
}

std::vector<std::string> layoutOptions(GraphSize size) {
  if (size.edges <= DefaultLayoutMaxEdges) return {};
  // Nodes kept apart; straight edges, as routing them is the slow part there.
  if (forceLayout(size)) return {"-Ksfdp", "-Goverlap=prism", "-Gsplines=line"};
  // One pass of network simplex per use, in place of running it to the
  // optimum: the ranks and positions stay hierarchical, a little less
  // compact.
  std::vector<std::string> options = {"-Gnslimit=1", "-Gnslimit1=1"};
  if (size.edges > FullCrossingMaxEdges) options.emplace_back("-Gmclimit=0.1");
  if (size.edges > RoutedEdgesMaxEdges) options.emplace_back("-Gsplines=line");
  return options;
}

}  // namespace kviral
