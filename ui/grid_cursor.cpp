/*
 * Turns Qt key codes into the six grid moves and computes the cell the cursor lands on after one
 * of them, wrapping at the table's edges. Callers check ShiftStateEmpty and GridKeyOf before
 * asking MoveCursor for the next cell.
 */
#include "ui/grid_cursor.h"

namespace kviral {

std::optional<TGridKey> GridKeyOf(int QtKey) {
  switch (QtKey) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return TGridKey::Enter;
    case Qt::Key_Escape:
      return TGridKey::Escape;
    case Qt::Key_Left:
      return TGridKey::Left;
    case Qt::Key_Up:
      return TGridKey::Up;
    case Qt::Key_Right:
      return TGridKey::Right;
    case Qt::Key_Down:
      return TGridKey::Down;
    default:
      return std::nullopt;
  }
}

bool ShiftStateEmpty(Qt::KeyboardModifiers Modifiers, Qt::MouseButtons Buttons) {
  // Only the four held-key flags are kept, so the keypad flag or any other flag never makes the
  // state count as non-empty.
  const Qt::KeyboardModifiers Held =
      Modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return Held == Qt::NoModifier && Buttons == Qt::NoButton;
}

TGridCell MoveCursor(TGridKey Key, const TGridShape& Shape, TGridCell From) {
  const int C = Shape.ColCount;
  const int R = Shape.RowCount;
  const int F = Shape.FixedRows;
  int Col = From.Col;
  int Row = From.Row;
  switch (Key) {
    case TGridKey::Enter:
      ++Row;
      // A Moore grid skips row 1, its state names: from row 0, Enter goes straight to row 2.
      if (Shape.Moore && Row == 1) Row = 2;
      // Past the last row, Enter goes to the first data row of the next column and wraps to column
      // 1 after the last; with 4 columns, 3 rows and one fixed row, (3, 2) goes to (1, 1).
      if (Row >= R) {
        Row = F;
        ++Col;
        if (Col >= C) Col = 1;
      }
      break;
    case TGridKey::Escape:
      break;
    case TGridKey::Left:
      --Col;
      if (Col < 1) Col = C - 1;
      break;
    case TGridKey::Right:
      ++Col;
      if (Col >= C) Col = 1;
      break;
    case TGridKey::Up:
      --Row;
      // Up from row 2 of a Moore grid jumps over row 1 to row 0; from row 0 the next test wraps it
      // to the last row.
      if (Shape.Moore && Row == 1) Row = 0;
      if (Row < F) Row = R - 1;
      break;
    case TGridKey::Down:
      ++Row;
      if (Shape.Moore && Row == 1) Row = 2;
      if (Row >= R) Row = F;
      break;
  }
  return {Col, Row};
}

}  // namespace kviral
