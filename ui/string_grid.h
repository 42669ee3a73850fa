// A grid of text cells addressed as (column, row) from 0, fixed cells
// counted: column 0 is the fixed column (Qt's vertical header), and in the
// Mealy layout row 0 is the fixed row (Qt's horizontal header). Fixed cells
// look like headers and never take the cursor. The grid reports the start of
// every in-cell edit and every key press and release, also those typed into
// its editor, so that the window can run the editing rules on them.
#pragma once

#include <QPointer>
#include <QTableWidget>

namespace kviral {

enum class TGridLayout {
  Mealy,  // fixed row 0 and fixed column 0
  Moore,  // fixed column 0 only; row 1 holds state names
};

class TStringGrid final : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int DefaultColWidth = 42;
  static constexpr int DefaultRowHeight = 21;

  explicit TStringGrid(QWidget* Parent = nullptr);

  void SetGridLayout(TGridLayout Layout);
  TGridLayout GridLayout() const { return Layout; }
  int FixedRows() const { return Layout == TGridLayout::Mealy ? 1 : 0; }

  // Counts with the fixed column and row included, as the cells are addressed.
  int ColCount() const { return columnCount() + 1; }
  int RowCount() const { return rowCount() + FixedRows(); }
  void SetColCount(int Count);
  void SetRowCount(int Count);

  QString Cell(int Col, int Row) const;
  void SetCell(int Col, int Row, const QString& Text);

  // The cursor; (0, 0) when the grid has no data cell.
  int Col() const;
  int Row() const;
  void SetCurrentCell(int Col, int Row);

  // In-cell editing: typing, F2 or a double click open the editor.
  void SetEditing(bool On);
  bool Editing() const;
  bool IsEditorOpen() const { return state() == EditingState; }
  // Closes an open editor; the typed text is kept or dropped.
  void EndEditing(bool KeepText);
  // Called from an EditStarting handler: the editor closes at once and the
  // cell keeps its text.
  void RefuseEdit() { EditRefused = true; }

 signals:
  // The editor has just taken the text of cell (Col, Row).
  void EditStarting(kviral::TStringGrid* Grid, int Col, int Row, const QString& Text);
  // Before the grid's own handling of the key.
  void KeyDown(kviral::TStringGrid* Grid, int Key, Qt::KeyboardModifiers Modifiers);
  // After the grid's own handling of the key.
  void KeyUp(kviral::TStringGrid* Grid, int Key, Qt::KeyboardModifiers Modifiers);
  void CursorMoved(kviral::TStringGrid* Grid);

 protected:
  bool edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) override;
  void keyPressEvent(QKeyEvent* Event) override;
  void keyReleaseEvent(QKeyEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void closeEditor(QWidget* ClosedEditor, QAbstractItemDelegate::EndEditHint Hint) override;
  // Typing into a grid that is not editable must not jump to a matching cell.
  void keyboardSearch(const QString&) override {}

 private:
  // Qt's item for data cell (Col, Row), or the header item of a fixed cell.
  QTableWidgetItem* ItemAt(int Col, int Row) const;
  // Gives every header section an item, so that Qt shows no row numbers.
  void FillHeaderItems();

  TGridLayout Layout = TGridLayout::Mealy;
  QString Corner;            // cell (0, 0) of the Mealy layout, never shown
  QPointer<QWidget> Editor;  // the open in-cell editor, watched for keys
  bool EditRefused = false;
};

}  // namespace kviral
