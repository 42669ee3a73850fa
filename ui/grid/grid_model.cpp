#include "ui/grid/grid_model.h"

namespace kviral {

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_rows;
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (!index.isValid() || !contains(index.row(), index.column())) return {};
  return m_cells[index.row() * m_columns + index.column()];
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

void GridModel::setRowCount(int rows) {
  if (rows == m_rows) return;
  if (rows > m_rows) {
    beginInsertRows({}, m_rows, rows - 1);
  } else {
    beginRemoveRows({}, rows, m_rows - 1);
  }
  m_cells.resize(qsizetype(rows) * m_columns);
  m_rowHeaders.resize(rows);
  const bool grew = rows > m_rows;
  m_rows = rows;
  if (grew) {
    endInsertRows();
  } else {
    endRemoveRows();
  }
}

void GridModel::setColumnCount(int columns) {
  if (columns == m_columns) return;
  const bool grow = columns > m_columns;
  if (grow) {
    beginInsertColumns({}, m_columns, columns - 1);
  } else {
    beginRemoveColumns({}, columns, m_columns - 1);
  }
  // Rows are laid out one after another: each keeps its first columns.
  QList<QString> cells(qsizetype(m_rows) * columns);
  const int kept = std::min(columns, m_columns);
  for (int row = 0; row < m_rows; ++row)
    for (int column = 0; column < kept; ++column)
      cells[row * columns + column] = std::move(m_cells[row * m_columns + column]);
  m_cells = std::move(cells);
  m_columnHeaders.resize(columns);
  m_columns = columns;
  if (grow) {
    endInsertColumns();
  } else {
    endRemoveColumns();
  }
}

QString GridModel::text(int row, int column) const {
  return contains(row, column) ? m_cells[row * m_columns + column] : QString();
}

void GridModel::setText(int row, int column, const QString& text) {
  if (!contains(row, column)) return;
  QString& stored = m_cells[row * m_columns + column];
  if (stored == text) return;
  stored = text;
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

}  // namespace kviral
