// Where a pasted block of cells goes in a grid: from the top left cell of
// the target on, one block row to each data row, the Moore grid's row of
// state names passed over as the cursor passes it. Nothing grows: what
// falls outside the table is counted, not written. A single cell pasted
// onto a larger selection fills it.
#pragma once

#include <QString>
#include <vector>

#include "report/cell_block.h"
#include "ui/grid/grid_cursor.h"

namespace kviral {

// A text for the cell at, (column, row) with the fixed cells counted.
struct CellEdit {
  GridCell at;
  QString text;
};

struct PastePlan {
  std::vector<CellEdit> cells;
  int cutOff = 0;  // cells of the block that fell outside the table
};

// target: the selected rectangle, or the cursor cell as first == last.
PastePlan planPaste(const CellBlock& block, const GridShape& shape, GridCell first, GridCell last);

}  // namespace kviral
