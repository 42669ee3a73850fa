// A grid of text cells addressed as (column, row) from 0,
// fixed cells counted: column 0 is the fixed column (Qt's vertical header),
// and in the Mealy layout row 0 is the fixed row (Qt's horizontal header).
// The texts live in the grid's own model (ui/grid_model.h).
// Fixed cells look like headers and never take the cursor. The grid reports
// the start of every in-cell edit and every key press and release, also
// those typed into its editor, so that the editing rules can run on them;
// a release whose press went elsewhere (the key that closed a message box)
// is not reported. The cell under the cursor is always scrolled into view,
// and Tab leaves the grid even while a cell is being edited.
#pragma once

#include <QPointer>
#include <QSet>
#include <QTableView>

namespace kviral {

enum class GridKind {
  Mealy,  // fixed row 0 and fixed column 0
  Moore,  // fixed column 0 only; row 1 holds state names
};

class GridModel;

class StringGrid final : public QTableView {
  Q_OBJECT

 public:
  static constexpr int DefaultColWidth = 42;
  static constexpr int DefaultRowHeight = 21;

  explicit StringGrid(QWidget* parent = nullptr);

  void setGridKind(GridKind kind);
  GridKind gridKind() const { return m_kind; }
  int fixedRows() const { return m_kind == GridKind::Mealy ? 1 : 0; }

  // The data cells only, as Qt counts them.
  int columnCount() const;
  int rowCount() const;
  // Counts with the fixed column and row included, as the cells are addressed.
  int gridColumnCount() const { return columnCount() + 1; }
  int gridRowCount() const { return rowCount() + fixedRows(); }
  void setGridColumnCount(int count);
  void setGridRowCount(int count);

  QString cell(int col, int row) const;
  void setCell(int col, int row, const QString& text);

  // The cursor; (0, 0) when the grid has no data cell.
  int cursorCol() const;
  int cursorRow() const;
  void setCursorCell(int col, int row);
  // Selects the data cells of a column, the cursor kept where it is.
  void selectGridColumn(int col);

  // In-cell editing: typing, F2 or a double click open the editor.
  void setEditing(bool on);
  bool isEditing() const;
  bool isEditorOpen() const { return state() == EditingState; }
  // Closes an open editor; the typed text is kept or dropped.
  void endEditing(bool keepText);
  // Called from an editStarting handler: the editor closes at once and the
  // cell keeps its text.
  void refuseEdit() { m_editRefused = true; }

 signals:
  // The editor has just taken the text of cell (col, row).
  void editStarting(kviral::StringGrid* grid, int col, int row, const QString& text);
  // Before the grid's own handling of the key.
  void keyDown(kviral::StringGrid* grid, int key, Qt::KeyboardModifiers modifiers);
  // After the grid's own handling of the key.
  void keyUp(kviral::StringGrid* grid, int key, Qt::KeyboardModifiers modifiers);
  void cursorMoved(kviral::StringGrid* grid);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // Typing into a grid that is not editable must not jump to a matching cell.
  void keyboardSearch(const QString&) override {}

 private:
  // Records a press for keyDown; true when its release is to be reported.
  void pressed(const QKeyEvent& key);
  bool released(const QKeyEvent& key);

  GridModel* m_model;
  GridKind m_kind = GridKind::Mealy;
  QString m_corner;            // cell (0, 0) of the Mealy layout, never shown
  QPointer<QWidget> m_editor;  // the open in-cell editor, watched for keys
  bool m_editRefused = false;
  QSet<int> m_keysDown;  // pressed here, and not yet released
};

}  // namespace kviral
