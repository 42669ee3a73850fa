#include "ui/grid/grid_editing.h"

#include <QGuiApplication>

#include "ui/grid/grid_cursor.h"
#include "ui/grid/string_grid.h"

namespace kviral {

void GridEditing::attach(StringGrid* grid) {
  connect(grid, &StringGrid::editStarting, this,
          [this](StringGrid* edited, int, int row, const QString& text) {
            startEdit(edited, row, text);
          });
  connect(grid, &StringGrid::keyDown, this, &GridEditing::keyPressed);
  connect(grid, &StringGrid::keyUp, this, &GridEditing::keyReleased);
  connect(grid, &StringGrid::cursorMoved, this, [this] { m_editGrid = nullptr; });
}

void GridEditing::startEdit(StringGrid* grid, int row, const QString& text) {
  // The state names of the Moore grid are not data.
  if (grid->gridKind() == GridKind::Moore && row == 1) {
    grid->refuseEdit();
    return;
  }
  m_editText = text;
  m_editGrid = grid;
  emit editStarted();
}

void GridEditing::keyPressed(StringGrid* grid) {
  m_col = grid->cursorCol();
  m_row = grid->cursorRow();
}

// The grid has already moved the cursor one cell for an arrow key, without
// wrapping; this lands on the same cell inside the table, wraps at its edges,
// skips the Moore state names and makes Enter run down column by column.
void GridEditing::keyReleased(StringGrid* grid, int key, Qt::KeyboardModifiers modifiers) {
  if (!shiftStateEmpty(modifiers, QGuiApplication::mouseButtons())) return;
  const std::optional<GridKey> move = gridKeyOf(key);
  if (!move) return;
  // A grid without data cells (an automaton that could not be built) has
  // nowhere to go.
  if (grid->gridColumnCount() < 2 || grid->gridRowCount() <= grid->fixedRows()) return;
  if (*move == GridKey::Escape) {
    grid->endEditing(false);
    // Through the grid's edit requests, so that undo knows of it too.
    if (grid == m_editGrid) grid->requestCellEdit(m_col, m_row, m_editText);
  }
  const GridShape shape{grid->gridColumnCount(), grid->gridRowCount(), grid->fixedRows(),
                        grid->gridKind() == GridKind::Moore};
  const GridCell next = moveCursor(*move, shape, {m_col, m_row});
  m_col = next.col;
  m_row = next.row;
  grid->setCursorCell(m_col, m_row);
}

}  // namespace kviral
