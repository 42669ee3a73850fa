// Which layout options the renderer gets for a graph of a given size. dot's
// default layout spends most of its time in network simplex (ranking and
// x positions) and crossing minimisation, which grow much faster than the
// graph; past a size these passes are bounded by dot's own limits. The
// limits are command-line options; the description text never changes.
// Plain C++.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kviral {

struct GraphSize {
  int nodes = 0;
  int edges = 0;
};

// Counted in a description the DOT writers made: a node line per state and
// an edge line per transition.
GraphSize graphSizeOf(std::string_view description);

// Up to this many edges dot's default layout takes well under a second:
// the graph gets exactly the default layout.
inline constexpr int DefaultLayoutMaxEdges = 150;
// Up to this many edges only network simplex is bounded; crossing
// minimisation still runs in full.
inline constexpr int FullCrossingMaxEdges = 400;
// Up to this many edges stay curved splines routed around the nodes; past
// it routing alone takes longer than the rest of the layout, and edges are
// drawn straight.
inline constexpr int RoutedEdgesMaxEdges = 800;

// Up to this many states the layout stays ranked, whatever the edges: the
// ranks of a graph with more states and more edges than the default bound
// run so deep that dot's ranked layout takes many seconds, minutes at 255
// states, even with its limits. Such graphs are laid out by force (sfdp,
// inside the same dot program), in seconds even for 255 x 255 edges.
inline constexpr int RankedLayoutMaxNodes = 40;

// Whether a graph of this size is laid out by force (sfdp) and not in ranks.
bool forceLayout(GraphSize size);

// Whether the edges' labels of a graph this size go to their tails: past
// the default layout's bound dot places labels at the middle far too
// slowly (each one a node of its own in a ranked layout: 27 s for 33 x 33
// edges; minutes of placement in a force layout at 255 x 255).
bool labelsAtTails(GraphSize size);

// dot's options for a graph of this size; empty for the default layout.
std::vector<std::string> layoutOptions(GraphSize size);

}  // namespace kviral
