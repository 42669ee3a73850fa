/*
 * Presents a QTableView over a GridModel in grid coordinates. Column 0 is the model's vertical
 * header, rows below fixedRows() are its horizontal header, and the corner cell is kept in
 * m_corner, so grid (col, row) is model (row - fixedRows(), col - 1). Every user change, whether
 * typed, pasted or cleared, goes through requestEdits, which drops edits that change nothing and
 * then hands the rest to m_sink or applies them itself. Key presses are recorded in m_keysDown,
 * and a release is signalled as keyUp only when it matches a recorded press; this holds both in
 * the grid and in its open editor, through eventFilter. Copy, paste and clear work on the bounding
 * rectangle of the selection.
 */
#include "ui/grid/string_grid.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaProperty>
#include <QMimeData>
#include <algorithm>
#include <optional>

#include "report/cell_block.h"
#include "ui/common/qt_translation.h"
#include "ui/grid/cell_text.h"
#include "ui/grid/grid_model.h"

namespace kviral {

namespace {

void setUpHeader(QHeaderView& header, int sectionSize) {
  // Sections have fixed sizes and cannot be clicked, so the headers only show texts and never
  // resize or select.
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
  // Ctrl or Alt with Tab does not move the focus; Qt reports Shift+Tab as Key_Backtab.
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
  // This is off so that Tab leaves the grid for the next control.
  setTabKeyNavigation(false);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setSelectionMode(ContiguousSelection);
  setSelectionBehavior(SelectItems);
  // The grid starts with no edit triggers; setEditing(true) allows edits.
  setEditing(false);
  // By pixels, so that a cell at the far edge can be brought wholly into
  // view.
  setHorizontalScrollMode(ScrollPerPixel);
  setVerticalScrollMode(ScrollPerPixel);
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    // Qt leaves a clicked cell where it is, even when it is cut off.
    if (currentIndex().isValid()) scrollTo(currentIndex());
    // Emitted for every change of the current cell, whether by mouse, by key or by setCursorCell.
    emit cursorMoved(this);
  });
}

void StringGrid::setGridKind(GridKind kind) {
  m_kind = kind;
  // Only the Mealy grid shows its column headers.
  horizontalHeader()->setVisible(m_kind == GridKind::Mealy);
}

int StringGrid::columnCount() const {
  return m_model->columnCount();
}

int StringGrid::rowCount() const {
  return m_model->rowCount();
}

void StringGrid::setGridColumnCount(int count) {
  // The model has one column fewer, because grid column 0 is its vertical header. Example: 5 gives
  // 4, and 0 or 1 give none.
  m_model->setColumnCount(std::max(count - 1, 0));
}

void StringGrid::setGridRowCount(int count) {
  // In the same way, the fixed rows are headers, not model rows.
  m_model->setRowCount(std::max(count - fixedRows(), 0));
}

QString StringGrid::cell(int col, int row) const {
  const int fixed = fixedRows();
  // The corner cell is not in the model.
  if (col == 0 && row < fixed) return m_corner;
  if (col == 0) return m_model->headerText(Qt::Vertical, row - fixed);
  if (row < fixed) return m_model->headerText(Qt::Horizontal, col - 1);
  return m_model->text(row - fixed, col - 1);
}

void StringGrid::setCell(int col, int row, const QString& text) {
  // Bounds are checked in grid coordinates, and writes outside them are dropped.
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
  // Without a current index this reports 0, the header column.
  return current.isValid() ? current.column() + 1 : 0;
}

int StringGrid::cursorRow() const {
  const QModelIndex current = currentIndex();
  return current.isValid() ? current.row() + fixedRows() : 0;
}

void StringGrid::setCursorCell(int col, int row) {
  // Only data cells are accepted; any other cell leaves the cursor where it is.
  if (col < 1 || row < fixedRows() || col >= gridColumnCount() || row >= gridRowCount()) return;
  // The selection becomes that one cell, whatever keys are held.
  selectionModel()->setCurrentIndex(m_model->index(row - fixedRows(), col - 1),
                                    QItemSelectionModel::ClearAndSelect);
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
  // Committing before closing routes the text through commitData and so through requestEdits.
  if (keepText) commitData(open);
  closeEditor(open, QAbstractItemDelegate::NoHint);
}

bool StringGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!QTableView::edit(index, trigger, event)) return false;
  QWidget* opened = indexWidget(index);
  // An editor that is already tracked has had its editStarting, so it is not reported again.
  if (opened == nullptr || opened == m_editor) return true;
  m_editor = opened;
  m_editIndex = index;
  // The filter lets keys typed in the editor pass through eventFilter.
  m_editor->installEventFilter(this);
  // The flag is cleared before the signal and read after it, so only a refusal made during this
  // emit closes the editor, dropping its text.
  m_editRefused = false;
  const int col = index.column() + 1;
  const int row = index.row() + fixedRows();
  emit editStarting(this, col, row, cell(col, row));
  if (m_editRefused) endEditing(false);
  return true;
}

void StringGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Only the tracked editor is untracked here; Qt closes any editor either way.
  if (editor != nullptr && editor == m_editor) {
    editor->removeEventFilter(this);
    m_editor = nullptr;
  }
  QTableView::closeEditor(editor, hint);
}

void StringGrid::commitData(QWidget* editor) {
  // Any editor other than the tracked one commits into the model as Qt does.
  if (editor == nullptr || editor != m_editor || !m_editIndex.isValid()) {
    QTableView::commitData(editor);
    return;
  }
  // The editor's user property, such as a line edit's text, holds the value typed.
  const QMetaProperty property = editor->metaObject()->userProperty();
  if (!property.isValid()) return;
  const int col = m_editIndex.column() + 1;
  const int row = m_editIndex.row() + fixedRows();
  // The text is not written into the model directly; it becomes an edit request, just like a
  // paste.
  requestCellEdit(col, row, property.read(editor).toString());
}

void StringGrid::requestCellEdit(int col, int row, const QString& text) {
  requestEdits({{{col, row}, text}}, qtr("изменение ячейки %1").arg(cellName(col, row)));
}

void StringGrid::requestEdits(std::vector<CellEdit> edits, const QString& name) {
  // Cells outside the data area, the Moore state names and texts already in place are dropped, so
  // a request that changes nothing reaches neither the sink nor the cells.
  std::erase_if(edits, [this](const CellEdit& edit) {
    return !isEditableCell(edit.at.col, edit.at.row) || cell(edit.at.col, edit.at.row) == edit.text;
  });
  if (edits.empty()) return;
  // With a sink set, the edits and their name go only to the sink; otherwise they are applied
  // here.
  if (m_sink) {
    m_sink(*this, edits, name);
  } else {
    applyEdits(edits);
  }
}

void StringGrid::applyEdits(const std::vector<CellEdit>& edits) {
  for (const CellEdit& edit : edits) setCell(edit.at.col, edit.at.row, edit.text);
}

bool StringGrid::isEditableCell(int col, int row) const {
  return col >= 1 && row >= fixedRows() && col < gridColumnCount() && row < gridRowCount() &&
         !(m_kind == GridKind::Moore && row == 1);
}

QString StringGrid::cellName(int col, int row) const {
  // Takes the column's heading row, 1 in Moore and 0 otherwise, and joins it to the row header
  // with '/'.
  const QString state = cell(col, m_kind == GridKind::Moore ? 1 : 0);
  return state + QLatin1Char('/') + cell(0, row);
}

void StringGrid::setCellCheck(std::function<QString(int col, int row, const QString& text)> check) {
  const int fixed = fixedRows();
  // The model calls the check in model coordinates, and they are turned back into grid coordinates
  // here, with fixed taken at the time of this call.
  m_model->setCellCheck(
      [check = std::move(check), fixed](int row, int column, const QString& text) {
        return check(column + 1, row + fixed, text);
      });
  // Repaints so that tints and tooltips follow the new check.
  viewport()->update();
}

QString StringGrid::cellProblem(int col, int row) const {
  return m_model->problem(row - fixedRows(), col - 1);
}

GridTexts StringGrid::texts() const {
  return m_model->texts();
}

void StringGrid::setTexts(const GridTexts& texts) {
  m_model->setTexts(texts);
}

void StringGrid::forgetHidden() {
  m_model->forgetHidden();
}

std::pair<GridCell, GridCell> StringGrid::selectedRect() const {
  const QItemSelection selection = selectionModel()->selection();
  const int fixed = fixedRows();
  // With nothing selected, the cursor cell serves as the rectangle.
  if (selection.isEmpty()) return {{cursorCol(), cursorRow()}, {cursorCol(), cursorRow()}};
  const QItemSelectionRange& bounds = selection.first();
  int top = bounds.top();
  int bottom = bounds.bottom();
  int left = bounds.left();
  int right = bounds.right();
  // Takes the bounding box of every range, in model coordinates.
  for (const QItemSelectionRange& range : selection) {
    top = std::min(top, range.top());
    bottom = std::max(bottom, range.bottom());
    left = std::min(left, range.left());
    right = std::max(right, range.right());
  }
  // Converts back to grid coordinates. Example: model (row 0, column 0) is grid (1, fixed).
  return {{left + 1, top + fixed}, {right + 1, bottom + fixed}};
}

void StringGrid::copySelection() const {
  if (columnCount() == 0 || rowCount() == 0) return;
  const auto [first, last] = selectedRect();
  // The Moore grid's state names are headers in all but place; they are
  // copied only when nothing else is selected.
  const bool namesOnly = m_kind == GridKind::Moore && first.row == 1 && last.row == 1;
  CellBlock block;
  for (int row = first.row; row <= last.row; ++row) {
    // State names are dropped from a mixed selection. Example: a Moore selection over rows 0 to 2
    // copies rows 0 and 2.
    if (m_kind == GridKind::Moore && row == 1 && !namesOnly) continue;
    std::vector<std::string>& fields = block.emplace_back();
    for (int col = first.col; col <= last.col; ++col)
      fields.push_back(cell(col, row).toStdString());
  }
  // The clipboard takes ownership of the mime data.
  auto* copied = new QMimeData;
  // Puts both plain tab-separated text and an HTML table on the clipboard, for whichever format
  // the receiving program reads.
  copied->setText(QString::fromStdString(tabSeparated(block)));
  copied->setHtml(QString::fromStdString(htmlCellTable(block)));
  QGuiApplication::clipboard()->setMimeData(copied);
}

void StringGrid::pasteClipboard() {
  // Paste works only while the grid is editable.
  if (!isEditing() || columnCount() == 0 || rowCount() == 0) return;
  const QByteArray text = QGuiApplication::clipboard()->text().toUtf8();
  const CellBlock block = parseCellBlock(std::string_view(text.constData(), text.size()));
  if (block.empty()) return;
  const auto [first, last] = selectedRect();
  const GridShape shape{gridColumnCount(), gridRowCount(), fixedRows(), m_kind == GridKind::Moore};
  PastePlan plan = planPaste(block, shape, first, last);
  // The count is of planned cells, taken before requestEdits drops unchanged or uneditable ones.
  const int placed = static_cast<int>(plan.cells.size());
  if (plan.cutOff > 0)
    emit note(qtr("Вставлено ячеек: %1. Не поместилось в таблицу: %2 — таблица при вставке не "
                  "растёт.")
                  .arg(placed)
                  .arg(plan.cutOff));
  else
    emit note(qtr("Вставлено ячеек: %1.").arg(placed));
  requestEdits(std::move(plan.cells), qtr("вставка ячеек: %1").arg(placed));
}

void StringGrid::clearSelectedCells() {
  if (!isEditing() || columnCount() == 0 || rowCount() == 0) return;
  const auto [first, last] = selectedRect();
  std::vector<CellEdit> edits;
  const QString undefined = numberToCellText(0);
  // The rectangle may take in the Moore state names; requestEdits drops those edits.
  for (int row = first.row; row <= last.row; ++row)
    for (int col = first.col; col <= last.col; ++col) edits.push_back({{col, row}, undefined});
  const QString name = first == last ? qtr("очистка ячейки %1").arg(cellName(first.col, first.row))
                                     : qtr("очистка ячеек");
  requestEdits(std::move(edits), name);
}

bool StringGrid::editingKey(const QKeyEvent& key) {
  // Copy works even when the grid is read-only; paste and clear check for that themselves.
  if (key.matches(QKeySequence::Copy)) {
    copySelection();
    return true;
  }
  if (key.matches(QKeySequence::Paste)) {
    pasteClipboard();
    return true;
  }
  const bool plain = !(key.modifiers() & (Qt::ControlModifier | Qt::AltModifier |
                                          Qt::ShiftModifier | Qt::MetaModifier));
  // These keys count only without modifiers; with Shift or Ctrl they go on to QTableView.
  if (plain && (key.key() == Qt::Key_Delete || key.key() == Qt::Key_Backspace)) {
    clearSelectedCells();
    return true;
  }
  return false;
}

void StringGrid::pressed(const QKeyEvent& key) {
  // Every press is recorded, so that its release can be matched later.
  m_keysDown.insert(key.key());
  emit keyDown(this, key.key(), key.modifiers());
}

bool StringGrid::released(const QKeyEvent& key) {
  // A held key repeats its press only; the cursor moves once, at the end.
  if (key.isAutoRepeat()) return false;
  // A release is reported only if its press was recorded here, so not, for example, when the key
  // was pressed in another widget.
  return m_keysDown.remove(key.key());
}

void StringGrid::keyPressEvent(QKeyEvent* event) {
  pressed(*event);
  // Enter moves the cursor when it is released; Qt would only pass it on.
  if (isEnterKey(event->key()) || editingKey(*event)) {
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

void StringGrid::keyReleaseEvent(QKeyEvent* event) {
  // keyUp goes out after Qt's own handling of the release.
  QTableView::keyReleaseEvent(event);
  if (released(*event)) emit keyUp(this, event->key(), event->modifiers());
  event->accept();
}

// A key pressed here and released elsewhere leaves no press behind for a
// later release to match.
void StringGrid::focusOutEvent(QFocusEvent* event) {
  // Presses are kept when the focus passes to this grid's own editor, whose releases are matched
  // in eventFilter.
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
      // Presses in the editor are recorded just like those in the grid.
      pressed(*key);
      if (isEnterKey(key->key()) || key->key() == Qt::Key_Escape) {
        // Either Enter key keeps the text, and Esc drops it.
        endEditing(key->key() != Qt::Key_Escape);
        return true;
      }
      if (const std::optional<bool> forward = tabForward(*key)) {
        endEditing(true);
        // The text is kept before the focus moves, as with Enter.
        focusNextPrevChild(*forward);
        return true;
      }
    } else if (event->type() == QEvent::KeyRelease) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (released(*key)) emit keyUp(this, key->key(), key->modifiers());
      // The editor never sees a release; keyUp goes out only for a press recorded earlier.
      return true;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void StringGrid::selectGridColumn(int col) {
  if (col < 1 || col > columnCount() || rowCount() == 0) return;
  // Grid column col is model column col - 1; every data row of it is selected, replacing the
  // current selection.
  const QItemSelection column(model()->index(0, col - 1), model()->index(rowCount() - 1, col - 1));
  selectionModel()->select(column, QItemSelectionModel::ClearAndSelect);
}

}  // namespace kviral
