// The texts of a grid's data cells and of its two headers, for the grid's
// table view. One string per cell in one array: a 255 x 255 table is filled
// and read in a few milliseconds, where an item object per cell took ten
// times as long. A table made smaller keeps the texts of the cells it hides,
// so that they come back when it grows again; forgetHidden() drops them.
#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <functional>

namespace kviral {

// Every data text of a model, hidden ones included: what an undo step puts
// back. Copies share the texts until one of them changes.
struct GridTexts {
  int rows = 0;
  int columns = 0;
  int storedRows = 0;  // the cells kept, hidden ones included
  int storedColumns = 0;
  QList<QString> cells;  // storedRows x storedColumns, by row
};

class GridModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  // Why the text of a data cell will not read as a value: empty when it
  // will. Such cells are shown marked, the reason as their tooltip.
  using CellCheck = std::function<QString(int row, int column, const QString& text)>;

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
  void forgetHidden();

  // Empty outside the table; writes outside it are dropped.
  QString text(int row, int column) const;
  void setText(int row, int column, const QString& text);
  QString headerText(Qt::Orientation orientation, int section) const;
  void setHeaderText(Qt::Orientation orientation, int section, const QString& text);

  GridTexts texts() const;
  // Headers of new sections are empty until written.
  void setTexts(const GridTexts& texts);

  void setCellCheck(CellCheck check) { m_check = std::move(check); }
  QString problem(int row, int column) const;

 private:
  bool contains(int row, int column) const {
    return row >= 0 && column >= 0 && row < m_rows && column < m_columns;
  }
  QString& stored(int row, int column) { return m_cells[row * m_storedColumns + column]; }
  const QString& stored(int row, int column) const {
    return m_cells[row * m_storedColumns + column];
  }
  // Makes room for rows x columns cells; never drops one.
  void reserve(int rows, int columns);
  // Keeps rows x columns cells, those that fit of the ones stored.
  void storeAs(int rows, int columns);
  QList<QString>& headers(Qt::Orientation orientation) {
    return orientation == Qt::Horizontal ? m_columnHeaders : m_rowHeaders;
  }
  const QList<QString>& headers(Qt::Orientation orientation) const {
    return orientation == Qt::Horizontal ? m_columnHeaders : m_rowHeaders;
  }

  int m_rows = 0;
  int m_columns = 0;
  int m_storedRows = 0;
  int m_storedColumns = 0;
  QList<QString> m_cells;  // by row, then column, m_storedColumns a row
  QList<QString> m_rowHeaders;
  QList<QString> m_columnHeaders;
  CellCheck m_check;
};

}  // namespace kviral
