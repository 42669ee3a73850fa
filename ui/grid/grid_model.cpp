/*
 * Stores the cell texts in one flat array whose shape, m_storedRows by m_storedColumns, can exceed
 * the rows and columns the view sees. Resizing changes only the visible counts, and it widens the
 * array through reserve and storeAs when the array is too small; both copy the overlapping cells
 * into the new layout. Views read and write through data and setData, while setText and
 * setHeaderText signal only real changes. texts and setTexts take and restore the whole state at
 * once, hidden cells included. An optional check function marks problem cells with a tint and a
 * tooltip.
 */
#include "ui/grid/grid_model.h"

#include <QColor>
#include <QGuiApplication>
#include <QPalette>
#include <algorithm>

#include "ui/common/readable_colour.h"

namespace kviral {

namespace {

// Red over the desktop's base, as strong as the cell's text lets it be.
QColor problemTint() {
  const QPalette palette = QGuiApplication::palette();
  return tintBehind(QColor(220, 40, 40), palette.color(QPalette::Base),
                    palette.color(QPalette::Text), 90);
}

}  // namespace

int GridModel::rowCount(const QModelIndex& parent) const {
  // This is a flat table, so no index has children.
  return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !contains(index.row(), index.column())) return {};
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return stored(index.row(), index.column());
    case Qt::BackgroundRole:
      // A cell is tinted only when the check gives a reason.
      if (problem(index.row(), index.column()).isEmpty()) return {};
      return problemTint();
    case Qt::ToolTipRole: {
      const QString why = problem(index.row(), index.column());
      return why.isEmpty() ? QVariant() : QVariant(why);
    }
    default:
      return {};
  }
}

QString GridModel::problem(int row, int column) const {
  // Without a check, or outside the visible table, no cell has a problem.
  if (!m_check || !contains(row, column)) return {};
  return m_check(row, column, stored(row, column));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || !contains(index.row(), index.column()))
    return false;
  setText(index.row(), index.column(), value.toString());
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  return headerText(orientation, section);
}

void GridModel::reserve(int rows, int columns) {
  // Storage only grows here, and each side keeps its larger size. Example: a 3 x 5 store asked for
  // 4 x 2 becomes 4 x 5.
  if (rows <= m_storedRows && columns <= m_storedColumns) return;
  storeAs(std::max(rows, m_storedRows), std::max(columns, m_storedColumns));
}

void GridModel::storeAs(int rows, int columns) {
  // Rows are laid out with the new column count, so a cell moves. Example: (1, 2) is index 5 with
  // 3 columns and index 7 with 5.
  QList<QString> cells(qsizetype(rows) * columns);
  const int keptRows = std::min(rows, m_storedRows);
  const int keptColumns = std::min(columns, m_storedColumns);
  for (int row = 0; row < keptRows; ++row)
    for (int column = 0; column < keptColumns; ++column)
      cells[row * columns + column] = std::move(stored(row, column));
  m_cells = std::move(cells);
  m_storedRows = rows;
  m_storedColumns = columns;
}

void GridModel::setRowCount(int rows) {
  if (rows == m_rows) return;
  // Storage must hold the new rows before the views are told of them. When shrinking, nothing is
  // dropped and the hidden texts remain.
  reserve(rows, m_columns);
  const bool grow = rows > m_rows;
  if (grow) {
    beginInsertRows({}, m_rows, rows - 1);
  } else {
    beginRemoveRows({}, rows, m_rows - 1);
  }
  // Headers are resized along with the rows, so the header texts of removed rows are lost, unlike
  // their cells.
  m_rowHeaders.resize(rows);
  m_rows = rows;
  if (grow) {
    endInsertRows();
  } else {
    endRemoveRows();
  }
}

void GridModel::setColumnCount(int columns) {
  if (columns == m_columns) return;
  reserve(m_rows, columns);
  const bool grow = columns > m_columns;
  if (grow) {
    beginInsertColumns({}, m_columns, columns - 1);
  } else {
    beginRemoveColumns({}, columns, m_columns - 1);
  }
  m_columnHeaders.resize(columns);
  m_columns = columns;
  if (grow) {
    endInsertColumns();
  } else {
    endRemoveColumns();
  }
}

void GridModel::forgetHidden() {
  if (m_storedRows != m_rows || m_storedColumns != m_columns) storeAs(m_rows, m_columns);
}

QString GridModel::text(int row, int column) const {
  return contains(row, column) ? stored(row, column) : QString();
}

void GridModel::setText(int row, int column, const QString& text) {
  if (!contains(row, column)) return;
  QString& cell = stored(row, column);
  // Unchanged text sends no signal.
  if (cell == text) return;
  cell = text;
  const QModelIndex changed = index(row, column);
  emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
}

QString GridModel::headerText(Qt::Orientation orientation, int section) const {
  const QList<QString>& texts = headers(orientation);
  return section >= 0 && section < texts.size() ? texts[section] : QString();
}

void GridModel::setHeaderText(Qt::Orientation orientation, int section, const QString& text) {
  QList<QString>& texts = headers(orientation);
  if (section < 0 || section >= texts.size() || texts[section] == text) return;
  texts[section] = text;
  emit headerDataChanged(orientation, section, section);
}

GridTexts GridModel::texts() const {
  return {m_rows, m_columns, m_storedRows, m_storedColumns, m_cells};
}

void GridModel::setTexts(const GridTexts& texts) {
  // A reset is used because the size, the storage shape and every text may change together.
  beginResetModel();
  m_rows = texts.rows;
  m_columns = texts.columns;
  m_storedRows = texts.storedRows;
  m_storedColumns = texts.storedColumns;
  m_cells = texts.cells;
  // Headers of sections that remain keep their text.
  m_rowHeaders.resize(m_rows);
  m_columnHeaders.resize(m_columns);
  endResetModel();
}

}  // namespace kviral
