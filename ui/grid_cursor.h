// Where the cursor of an entry grid goes when a key is released: Enter runs
// down the table column by column, the arrows wrap around at the edges, and
// the Moore grid skips its row of state names. Coordinates are (column, row)
// from 0 with the fixed cells counted; column 0 is always fixed.
#pragma once

#include <Qt>
#include <optional>

namespace kviral {

enum class TGridKey { Enter, Escape, Left, Up, Right, Down };

// The six keys the grids move by; nothing for every other key.
std::optional<TGridKey> GridKeyOf(int QtKey);

// True when no Shift, Ctrl, Alt (or Meta) and no mouse button is held. The
// keypad flag of the arrow and Enter keys on the number pad does not count.
bool ShiftStateEmpty(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons);

struct TGridCell {
  int Col = 0;
  int Row = 0;
  bool operator==(const TGridCell&) const = default;
};

struct TGridShape {
  int ColCount = 0;
  int RowCount = 0;
  int FixedRows = 1;   // 1 in the Mealy layout, 0 in the Moore layout
  bool Moore = false;  // row 1 holds the state names and is skipped
};

// The cell after Key released at From. Escape stays where it is.
TGridCell MoveCursor(TGridKey Key, const TGridShape& Shape, TGridCell From);

}  // namespace kviral
