/*
 * Maps Qt key codes to the grid's six moves and computes the cell each move lands on, always
 * inside the one table.
 */
#include "ui/grid/grid_cursor.h"

namespace kviral {

std::optional<GridKey> gridKeyOf(int qtKey) {
  switch (qtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return GridKey::Enter;
    case Qt::Key_Escape:
      return GridKey::Escape;
    case Qt::Key_Left:
      return GridKey::Left;
    case Qt::Key_Up:
      return GridKey::Up;
    case Qt::Key_Right:
      return GridKey::Right;
    case Qt::Key_Down:
      return GridKey::Down;
    default:
      return std::nullopt;
  }
}

bool shiftStateEmpty(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
  // The mask keeps only these four modifiers, so any other flag is ignored.
  const Qt::KeyboardModifiers held =
      modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return held == Qt::NoModifier && buttons == Qt::NoButton;
}

GridCell moveCursor(GridKey key, const GridShape& shape, GridCell from) {
  const int cols = shape.colCount;
  const int rows = shape.rowCount;
  const int fixed = shape.fixedRows;
  int col = from.col;
  int row = from.row;
  switch (key) {
    case GridKey::Enter:
      ++row;
      if (shape.moore && row == 1) row = 2;
      // Past the bottom, Enter starts the next column at its first data row. Example: cols 4, rows
      // 5, fixed 1, from (3, 4) gives (1, 1).
      if (row >= rows) {
        row = fixed;
        ++col;
        if (col >= cols) col = 1;
      }
      break;
    case GridKey::Escape:
      break;
    case GridKey::Left:
      --col;
      // Column 0 is fixed, so the left edge wraps to the last column.
      if (col < 1) col = cols - 1;
      break;
    case GridKey::Right:
      ++col;
      if (col >= cols) col = 1;
      break;
    case GridKey::Up:
      --row;
      // With fixedRows 0, Up from row 2 skips to row 0, and Up from row 0 wraps to rows - 1.
      if (shape.moore && row == 1) row = 0;
      if (row < fixed) row = rows - 1;
      break;
    case GridKey::Down:
      ++row;
      if (shape.moore && row == 1) row = 2;
      if (row >= rows) row = fixed;
      break;
  }
  return {col, row};
}

}  // namespace kviral
