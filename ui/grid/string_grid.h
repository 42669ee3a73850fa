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
// Cells are selected as a rectangle, with the mouse or Shift and the
// arrows. Ctrl+C copies the selection (tab-separated and as HTML); in an
// editable grid Ctrl+V pastes at the selection and Delete or Backspace
// clear it to "-". Every change the user makes (an edit, a paste, a clear)
// goes to the edit sink as one request, so that it can be undone; without a
// sink the grid applies it itself.
#pragma once

#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QTableView>
#include <functional>
#include <vector>

#include "ui/grid/cell_paste.h"

namespace kviral {

enum class GridKind {
  Mealy,  // fixed row 0 and fixed column 0
  Moore,  // fixed column 0 only; row 1 holds state names
};

class GridModel;
struct GridTexts;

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

  // Receives the user's changes: the cells with their new texts (each
  // differing from the text there) and the change's name, as
  // "изменение ячейки A3/Z2".
  using EditSink = std::function<void(StringGrid& grid, const std::vector<CellEdit>& edits,
                                      const QString& name)>;
  void setEditSink(EditSink sink) { m_sink = std::move(sink); }
  // Hands the edits that change something to the sink (or applies them).
  void requestEdits(std::vector<CellEdit> edits, const QString& name);
  void requestCellEdit(int col, int row, const QString& text);
  void applyEdits(const std::vector<CellEdit>& edits);

  // A data cell the user may change: not the Moore grid's state names.
  bool isEditableCell(int col, int row) const;
  // "A3/Z2": the state of the column, the input (or "W") of the row.
  QString cellName(int col, int row) const;

  // Why a data cell's text will not be read as written (grid_model.h);
  // check takes (column, row) with the fixed cells counted.
  void setCellCheck(std::function<QString(int col, int row, const QString& text)> check);
  QString cellProblem(int col, int row) const;

  // Every data text, hidden ones included (grid_model.h).
  GridTexts texts() const;
  void setTexts(const GridTexts& texts);
  // Forgets the texts of the cells a smaller table hides.
  void forgetHidden();

  void copySelection() const;
  void pasteClipboard();
  void clearSelectedCells();

 signals:
  // The editor has just taken the text of cell (col, row).
  void editStarting(kviral::StringGrid* grid, int col, int row, const QString& text);
  // Before the grid's own handling of the key.
  void keyDown(kviral::StringGrid* grid, int key, Qt::KeyboardModifiers modifiers);
  // After the grid's own handling of the key.
  void keyUp(kviral::StringGrid* grid, int key, Qt::KeyboardModifiers modifiers);
  void cursorMoved(kviral::StringGrid* grid);
  // A line for the status bar: what a paste could not place.
  void note(const QString& text);

 protected:
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
  // The editor's text becomes an edit request instead of a write.
  void commitData(QWidget* editor) override;
  // Typing into a grid that is not editable must not jump to a matching cell.
  void keyboardSearch(const QString&) override {}

 private:
  // The selected rectangle, or the cursor cell.
  std::pair<GridCell, GridCell> selectedRect() const;
  // Handles copy, paste and clear keys; true when the key was one.
  bool editingKey(const QKeyEvent& key);
  // Records a press for keyDown; true when its release is to be reported.
  void pressed(const QKeyEvent& key);
  bool released(const QKeyEvent& key);

  GridModel* m_model;
  GridKind m_kind = GridKind::Mealy;
  QString m_corner;            // cell (0, 0) of the Mealy layout, never shown
  QPointer<QWidget> m_editor;  // the open in-cell editor, watched for keys
  QPersistentModelIndex m_editIndex;
  EditSink m_sink;
  bool m_editRefused = false;
  QSet<int> m_keysDown;  // pressed here, and not yet released
};

}  // namespace kviral
