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

// "-", or a cell left empty or blank.
bool saysUndefined(const QString& text);

enum class CellValue { State, Output };

// Why a cell text will be read as undefined though it says something else:
// empty for a number in 1..count, for "-" and for a cell left empty or
// blank, which say undefined themselves.
QString cellProblem(const QString& text, int count, CellValue value);

}  // namespace kviral
