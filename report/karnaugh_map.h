// Karnaugh maps of equations of up to six variables, as tables: rows over
// the upper half of the variables and columns over the lower half, both in
// Gray-code order, so that neighbouring cells differ in one variable. A cell
// shows the function's value (1, 0 or "-") and the letters of the chosen
// products that hold it; the caption names each letter's product.
#pragma once

#include <optional>

#include "model/synthesis.h"
#include "report/text_table.h"

namespace kviral {

inline constexpr int MaxMapVariables = 6;

// Nothing for an equation of more than MaxMapVariables variables.
std::optional<TextTable> karnaughMap(const Equation& equation, int inputWidth);

}  // namespace kviral
