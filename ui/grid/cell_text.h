// Numbers as the grids show them: decimal, and "-" for undefined (0).
#pragma once

#include <QString>

#include "model/automaton.h"

namespace kviral {

QString numberToCellText(Number number);

// The number a cell text stands for when the valid numbers are 1..count:
// read by textToNumber and range-checked as a whole; anything invalid or out
// of range is 0 (undefined).
Number cellTextToNumber(const QString& text, int count);

}  // namespace kviral
