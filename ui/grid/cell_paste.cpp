/*
 * Lays a parsed block over the grid's data cells and returns the edits, with the count of fields
 * that did not fit; nothing is written here.
 */
#include "ui/grid/cell_paste.h"

namespace kviral {

namespace {

bool isNamesRow(const GridShape& shape, int row) {
  return shape.moore && row == 1;
}

// The data rows from row on, the names row left out.
std::vector<int> rowsFrom(const GridShape& shape, int row) {
  std::vector<int> rows;
  for (int r = row; r < shape.rowCount; ++r)
    if (!isNamesRow(shape, r)) rows.push_back(r);
  return rows;
}

}  // namespace

PastePlan planPaste(const CellBlock& block, const GridShape& shape, GridCell first, GridCell last) {
  PastePlan plan;
  if (block.empty()) return plan;
  // Target rows start at the first selected row but never above the fixed rows. Example: Moore,
  // fixedRows 0, rowCount 5, first.row 0 gives rows 0, 2, 3, 4.
  const std::vector<int> rows = rowsFrom(shape, std::max(first.row, shape.fixedRows));
  const int firstCol = std::max(first.col, 1);
  // Fill mode applies only to a one-field block pasted onto a selection wider or taller than one
  // cell.
  const bool fill = block.size() == 1 && block.front().size() == 1 &&
                    (last.col > first.col || last.row > first.row);
  if (fill) {
    const QString text = QString::fromStdString(block.front().front());
    for (const int row : rows) {
      if (row > last.row) break;
      for (int col = firstCol; col <= last.col && col < shape.colCount; ++col)
        plan.cells.push_back({{col, row}, text});
    }
    return plan;
  }
  for (std::size_t r = 0; r < block.size(); ++r) {
    const std::vector<std::string>& fields = block[r];
    const int width = static_cast<int>(fields.size());
    if (r >= rows.size()) {
      plan.cutOff += width;
      continue;
    }
    for (int c = 0; c < width; ++c) {
      const int col = firstCol + c;
      if (col >= shape.colCount) {
        // The rest of this block row is counted. Example: colCount 5, firstCol 3, width 4 writes
        // columns 3 and 4, then at c 2 adds 2.
        plan.cutOff += width - c;
        break;
      }
      plan.cells.push_back({{col, rows[r]}, QString::fromStdString(fields[std::size_t(c)])});
    }
  }
  return plan;
}

}  // namespace kviral
