// Where the cursor of an entry grid goes when a key is released: Enter runs
// down the table column by column, the arrows wrap around at the edges, and
// the Moore grid skips its row of state names. Coordinates are (column, row)
// from 0 with the fixed cells counted; column 0 is always fixed.
#pragma once

#include <Qt>
#include <optional>

namespace kviral {

enum class GridKey { Enter, Escape, Left, Up, Right, Down };

// The six keys the grids move by; nothing for every other key.
std::optional<GridKey> gridKeyOf(int qtKey);

// True when no Shift, Ctrl, Alt (or Meta) and no mouse button is held. The
// keypad flag of the arrow and Enter keys on the number pad does not count.
bool shiftStateEmpty(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);

struct GridCell {
  int col = 0;
  int row = 0;
  bool operator==(const GridCell&) const = default;
};

struct GridShape {
  int colCount = 0;
  int rowCount = 0;
  int fixedRows = 1;   // 1 in the Mealy layout, 0 in the Moore layout
  bool moore = false;  // row 1 holds the state names and is skipped
};

// The cell after key released at from. Escape stays where it is.
GridCell moveCursor(GridKey key, const GridShape& shape, GridCell from);

}  // namespace kviral
