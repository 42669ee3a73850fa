#include "ui/grid/string_grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <algorithm>
#include <optional>

#include "ui/grid/grid_model.h"

namespace kviral {

namespace {

void setUpHeader(QHeaderView& header, int sectionSize) {
  header.setSectionResizeMode(QHeaderView::Fixed);
  header.setMinimumSectionSize(1);
  header.setDefaultSectionSize(sectionSize);
  header.setSectionsClickable(false);
  header.setHighlightSections(false);
  header.setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

bool isEnterKey(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// Tab or Shift+Tab, as they move the focus between controls.
std::optional<bool> tabForward(const QKeyEvent& key) {
  if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return std::nullopt;
  if (key.key() == Qt::Key_Backtab) return false;
  if (key.key() == Qt::Key_Tab) return !(key.modifiers() & Qt::ShiftModifier);
  return std::nullopt;
}

}  // namespace

StringGrid::StringGrid(QWidget* parent) : QTableView(parent), m_model(new GridModel(this)) {
  setModel(m_model);
  setUpHeader(*horizontalHeader(), DefaultColWidth);
  setUpHeader(*verticalHeader(), DefaultRowHeight);
  horizontalHeader()->setFixedHeight(DefaultRowHeight);
  verticalHeader()->setFixedWidth(DefaultColWidth);
  setCornerButtonEnabled(false);
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setSelectionMode(SingleSelection);
  setSelectionBehavior(SelectItems);
  setEditing(false);
  // By pixels, so that a cell at the far edge can be brought wholly into
  // view.
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // Qt leaves a clicked cell where it is, even when it is cut off.
    if (currentIndex().isValid()) scrollTo(currentIndex());
    emit cursorMoved(this);
  });
}

void StringGrid::setGridKind(GridKind kind) {
  m_kind = kind;
  horizontalHeader()->setVisible(m_kind == GridKind::Mealy);
}

int StringGrid::columnCount() const {
  return m_model->columnCount();
}

int StringGrid::rowCount() const {
  return m_model->rowCount();
}

void StringGrid::setGridColumnCount(int count) {
  m_model->setColumnCount(std::max(count - 1, 0));
}

void StringGrid::setGridRowCount(int count) {
  m_model->setRowCount(std::max(count - fixedRows(), 0));
}

QString StringGrid::cell(int col, int row) const {
  const int fixed = fixedRows();
  if (col == 0 && row < fixed) return m_corner;
  if (col == 0) return m_model->headerText(Qt::Vertical, row - fixed);
  if (row < fixed) return m_model->headerText(Qt::Horizontal, col - 1);
  return m_model->text(row - fixed, col - 1);
}

void StringGrid::setCell(int col, int row, const QString& text) {
  if (col < 0 || row < 0 || col >= gridColumnCount() || row >= gridRowCount()) return;
  const int fixed = fixedRows();
  if (col == 0 && row < fixed) {
    m_corner = text;
  } else if (col == 0) {
    m_model->setHeaderText(Qt::Vertical, row - fixed, text);
  } else if (row < fixed) {
    m_model->setHeaderText(Qt::Horizontal, col - 1, text);
  } else {
    m_model->setText(row - fixed, col - 1, text);
  }
}

int StringGrid::cursorCol() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.column() + 1 : 0;
}

int StringGrid::cursorRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + fixedRows() : 0;
}

void StringGrid::setCursorCell(int col, int row) {
  if (col < 1 || row < fixedRows() || col >= gridColumnCount() || row >= gridRowCount()) return;
  setCurrentIndex(m_model->index(row - fixedRows(), col - 1));
}

void StringGrid::setEditing(bool on) {
  setEditTriggers(on ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
}

bool StringGrid::isEditing() const {
  return editTriggers() != NoEditTriggers;
}

void StringGrid::endEditing(bool keepText) {
  QWidget* open = m_editor;
  if (open == nullptr || !isEditorOpen()) return;
  if (keepText) commitData(open);
  closeEditor(open, QAbstractItemDelegate::NoHint);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  QWidget* opened = indexWidget(index);
  if (opened == nullptr || opened == m_editor) return true;
  m_editor = opened;
  m_editor->installEventFilter(this);
  m_editRefused = false;
  const int col = index.column() + 1;
  const int row = index.row() + fixedRows();
  emit editStarting(this, col, row, cell(col, row));
  if (m_editRefused) endEditing(false);
  return true;
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  if (editor != nullptr && editor == m_editor) {
    editor->removeEventFilter(this);
    m_editor = nullptr;
  }
  QTableView::closeEditor(editor, hint);
}

void StringGrid::pressed(const QKeyEvent& key) {
  m_keysDown.insert(key.key());
  emit keyDown(this, key.key(), key.modifiers());
}

bool StringGrid::released(const QKeyEvent& key) {
  // A held key repeats its press only; the cursor moves once, at the end.
  if (key.isAutoRepeat()) return false;
  return m_keysDown.remove(key.key());
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  pressed(*event);
  // Enter moves the cursor when it is released; Qt would only pass it on.
  if (isEnterKey(event->key())) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StringGrid::keyReleaseEvent(QKeyEvent* event) {
  QTableView::keyReleaseEvent(event);
  if (released(*event)) emit keyUp(this, event->key(), event->modifiers());
  event->accept();
}

// A key pressed here and released elsewhere leaves no press behind for a
// later release to match.
void StringGrid::focusOutEvent(QFocusEvent* event) {
  if (m_editor == nullptr || QApplication::focusWidget() != m_editor) m_keysDown.clear();
  QTableView::focusOutEvent(event);
}

// Keys typed into the editor belong to the grid as well. Enter keeps the text
// and Esc drops it, both closing the editor; the release then reaches the
// grid itself, which has the focus again. Tab keeps the text and moves on to
// the next control, as it does from the grid, where Qt would open the next
// cell instead.
bool StringGrid::eventFilter(QObject* watched, QEvent* event) {
  if (watched != nullptr && watched == m_editor) {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      pressed(*key);
      if (isEnterKey(key->key()) || key->key() == Qt::Key_Escape) {
        endEditing(key->key() != Qt::Key_Escape);
        return true;
      }
      if (const std::optional<bool> forward = tabForward(*key)) {
        endEditing(true);
        focusNextPrevChild(*forward);
        return true;
      }
    } else if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (released(*key)) emit keyUp(this, key->key(), key->modifiers());
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void StringGrid::selectGridColumn(int col) {
  if (col < 1 || col > columnCount() || rowCount() == 0) return;
  const QItemSelection column(model()->index(0, col - 1), model()->index(rowCount() - 1, col - 1));
  selectionModel()->select(column, QItemSelectionModel::ClearAndSelect);
}

}  // namespace kviral
