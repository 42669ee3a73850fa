// The editing rules of the three entry grids, with one editing state for
// all of them: Esc puts back the text a cell had when its edit started, and
// on the release of Enter, an arrow or Esc the cursor moves as grid_cursor
// says (wrapping at the edges, skipping the Moore state names).
#pragma once

#include <QObject>
#include <QString>

namespace kviral {

class StringGrid;

class GridEditing final : public QObject {
  Q_OBJECT

 public:
  explicit GridEditing(QObject* parent = nullptr) : QObject(parent) {}

  void attach(StringGrid* grid);

 signals:
  // An edit of a data cell has begun: the tables no longer show the
  // outcome of the last processing run.
  void editStarted();

 private:
  void startEdit(StringGrid* grid, int row, const QString& text);
  void keyPressed(StringGrid* grid);
  void keyReleased(StringGrid* grid, int key, Qt::KeyboardModifiers modifiers);

  // The cursor at the last key press, and the text of the cell whose edit
  // started last. m_editGrid is that edit's grid, and nullptr once the
  // cursor has moved since.
  int m_col = 0;
  int m_row = 0;
  QString m_editText;
  StringGrid* m_editGrid = nullptr;
};

}  // namespace kviral
