// A laid-out graph as a LaTeX tikzpicture, for reports. Plain C++.
#pragma once

#include <string>

#include "graphs/graph_drawing.h"

namespace kviral {

// A tikzpicture of the drawing (needs \usepackage{tikz}): one \node per
// state and one \draw per edge, at the layout's coordinates.
std::string tikzText(const GraphDrawing& drawing);

}  // namespace kviral
