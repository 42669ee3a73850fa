// What a state or an edge of a drawn graph stands for, shown when the
// pointer rests on it: "a1 → a2" and the cells, "z1/w2" a line. Plain C++.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "graphs/graph_model.h"

namespace kviral {

// index: of model.states; a Moore state with its mark, "a3 / w5".
std::string stateHint(const GraphModel& model, int index);
// index: of model.edges. A Moore edge's output is the mark of its head.
std::string edgeHint(const GraphModel& model, int index);

// The state a search names: "a12", "12", in any letter case, the Latin or
// the Cyrillic letter a, blanks around; nothing for anything else.
std::optional<int> stateNumberOf(std::string_view text);

}  // namespace kviral
