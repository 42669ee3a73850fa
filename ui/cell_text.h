// Numbers as the grids show them: decimal, and "-" for undefined (0).
#pragma once

#include <QString>

#include "model/automaton.h"

namespace kviral {

QString NumberToCellText(TNumber Number);

// The number a cell text stands for when the valid numbers are 1..Count:
// read by TextToNumber and range-checked as a whole; anything invalid or out
// of range is 0 (undefined).
TNumber CellTextToNumber(const QString& Text, int Count);

}  // namespace kviral
