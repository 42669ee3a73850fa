// The texts of a grid's data cells and of its two headers, for the grid's
// table view. One string per cell in one array: a 255 x 255 table is filled
// and read in a few milliseconds, where an item object per cell took ten
// times as long. Rows and columns added or removed at the end keep the
// texts of the cells that stay, as the cursor does.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>

namespace kviral {

class GridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Every section without a text shows none, never a row or column number.
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void setRowCount(int rows);
  void setColumnCount(int columns);

  // Empty outside the table; writes outside it are dropped.
  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  QString headerText(Qt::Orientation orientation, int section) const;
  void setHeaderText(Qt::Orientation orientation, int section, const QString& text);

 private:
  bool contains(int row, int column) const {
    return row >= 0 && column >= 0 && row < m_rows && column < m_columns;
  }
  QList<QString>& headers(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? m_columnHeaders : m_rowHeaders;
  }
  const QList<QString>& headers(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? m_columnHeaders : m_rowHeaders;
  }

  int m_rows = 0;
  int m_columns = 0;
  QList<QString> m_cells;  // by row, then column
  QList<QString> m_rowHeaders;
  QList<QString> m_columnHeaders;
};

}  // namespace kviral
