#include "ui/string_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>

namespace kviral {

namespace {

void SetUpHeader(QHeaderView& Header, int SectionSize) {
  Header.setSectionResizeMode(QHeaderView::Fixed);
  Header.setMinimumSectionSize(1);
  Header.setDefaultSectionSize(SectionSize);
  Header.setSectionsClickable(false);
  Header.setHighlightSections(false);
  Header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool IsEnterKey(int Key) {
  return Key == Qt::Key_Return || Key == Qt::Key_Enter;
}

}  // namespace

TStringGrid::TStringGrid(QWidget* Parent) : QTableWidget(Parent) {
  SetUpHeader(*horizontalHeader(), DefaultColWidth);
  SetUpHeader(*verticalHeader(), DefaultRowHeight);
  horizontalHeader()->setFixedHeight(DefaultRowHeight);
  verticalHeader()->setFixedWidth(DefaultColWidth);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  SetEditing(false);
  connect(this, &QTableWidget::currentCellChanged, this, [this] { emit CursorMoved(this); });
}

void TStringGrid::SetGridLayout(TGridLayout NewLayout) {
  Layout = NewLayout;
  horizontalHeader()->setVisible(Layout == TGridLayout::Mealy);
  FillHeaderItems();
}

void TStringGrid::SetColCount(int Count) {
  setColumnCount(std::max(Count - 1, 0));
  FillHeaderItems();
}

void TStringGrid::SetRowCount(int Count) {
  setRowCount(std::max(Count - FixedRows(), 0));
  FillHeaderItems();
}

void TStringGrid::FillHeaderItems() {
  for (int Column = 0; Column < columnCount(); ++Column)
    if (horizontalHeaderItem(Column) == nullptr)
      setHorizontalHeaderItem(Column, new QTableWidgetItem());
  for (int Line = 0; Line < rowCount(); ++Line)
    if (verticalHeaderItem(Line) == nullptr) setVerticalHeaderItem(Line, new QTableWidgetItem());
}

QTableWidgetItem* TStringGrid::ItemAt(int Col, int Row) const {
  const int F = FixedRows();
  if (Col < 0 || Row < 0 || Col >= ColCount() || Row >= RowCount()) return nullptr;
  if (Col == 0) return Row < F ? nullptr : verticalHeaderItem(Row - F);
  if (Row < F) return horizontalHeaderItem(Col - 1);
  return item(Row - F, Col - 1);
}

QString TStringGrid::Cell(int Col, int Row) const {
  if (Col == 0 && Row == 0 && FixedRows() == 1) return Corner;
  const QTableWidgetItem* Item = ItemAt(Col, Row);
  return Item ? Item->text() : QString();
}

void TStringGrid::SetCell(int Col, int Row, const QString& Text) {
  if (Col < 0 || Row < 0 || Col >= ColCount() || Row >= RowCount()) return;
  if (Col == 0 && Row == 0 && FixedRows() == 1) {
    Corner = Text;
    return;
  }
  if (QTableWidgetItem* Item = ItemAt(Col, Row)) {
    if (Item->text() != Text) Item->setText(Text);
    return;
  }
  // Only data cells are created lazily; header items always exist.
  setItem(Row - FixedRows(), Col - 1, new QTableWidgetItem(Text));
}

int TStringGrid::Col() const {
  const int Column = currentColumn();
  return Column < 0 ? 0 : Column + 1;
}

int TStringGrid::Row() const {
  const int Line = currentRow();
  return Line < 0 ? 0 : Line + FixedRows();
}

void TStringGrid::SetCurrentCell(int Col, int Row) {
  if (Col < 1 || Row < FixedRows() || Col >= ColCount() || Row >= RowCount()) return;
  setCurrentCell(Row - FixedRows(), Col - 1);
}

void TStringGrid::SetEditing(bool On) {
  setEditTriggers(On ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

bool TStringGrid::Editing() const {
  return editTriggers() != NoEditTriggers;
}

void TStringGrid::EndEditing(bool KeepText) {
  QWidget* Open = Editor;
  if (Open == nullptr || !IsEditorOpen()) return;
  if (KeepText) commitData(Open);
  closeEditor(Open, QAbstractItemDelegate::NoHint);
}

bool TStringGrid::edit(const QModelIndex& Index, EditTrigger Trigger, QEvent* Event) {
  if (!QTableWidget::edit(Index, Trigger, Event)) return false;
  QWidget* Opened = indexWidget(Index);
  if (Opened == nullptr || Opened == Editor) return true;
  Editor = Opened;
  Editor->installEventFilter(this);
  EditRefused = false;
  const int Col = Index.column() + 1;
  const int Row = Index.row() + FixedRows();
  emit EditStarting(this, Col, Row, Cell(Col, Row));
  if (EditRefused) EndEditing(false);
  return true;
}

void TStringGrid::closeEditor(QWidget* ClosedEditor, QAbstractItemDelegate::EndEditHint Hint) {
  if (ClosedEditor != nullptr && ClosedEditor == Editor) {
    ClosedEditor->removeEventFilter(this);
    Editor = nullptr;
  }
  QTableWidget::closeEditor(ClosedEditor, Hint);
}

void TStringGrid::keyPressEvent(QKeyEvent* Event) {
  emit KeyDown(this, Event->key(), Event->modifiers());
  // Enter moves the cursor when it is released; Qt would only pass it on.
  if (IsEnterKey(Event->key())) {
    Event->accept();
    return;
  }
  QTableWidget::keyPressEvent(Event);
}

void TStringGrid::keyReleaseEvent(QKeyEvent* Event) {
  QTableWidget::keyReleaseEvent(Event);
  // A held key repeats its press only; the cursor moves once, at the end.
  if (!Event->isAutoRepeat()) emit KeyUp(this, Event->key(), Event->modifiers());
  Event->accept();
}

// Keys typed into the editor belong to the grid as well. Enter keeps the text
// and Esc drops it, both closing the editor; the release then reaches the
// grid itself, which has the focus again.
bool TStringGrid::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != nullptr && Watched == Editor) {
    if (Event->type() == QEvent::KeyPress) {
      const auto* Key = static_cast<QKeyEvent*>(Event);
      emit KeyDown(this, Key->key(), Key->modifiers());
      if (IsEnterKey(Key->key()) || Key->key() == Qt::Key_Escape) {
        EndEditing(Key->key() != Qt::Key_Escape);
        return true;
      }
    } else if (Event->type() == QEvent::KeyRelease) {
      const auto* Key = static_cast<QKeyEvent*>(Event);
      if (!Key->isAutoRepeat()) emit KeyUp(this, Key->key(), Key->modifiers());
      return true;
    }
  }
  return QTableWidget::eventFilter(Watched, Event);
}

}  // namespace kviral
