#include "ui/entry/automaton_grids.h"

#include "ui/grid/cell_text.h"

namespace kviral {

namespace {

// Reads cell texts, counting those read as undefined that said otherwise.
struct CellReader {
  int unread = 0;
  Number read(const QString& text, int count) {
    const Number number = cellTextToNumber(text, count);
    if (number == 0 && !saysUndefined(text)) ++unread;
    return number;
  }
};

QString numbered(char letter, int number) {
  return QChar(letter) + QString::number(number);
}

void writeMealyHeaders(const Counts& counts, StringGrid& grid) {
  grid.setGridColumnCount(counts.states + 1);
  grid.setGridRowCount(counts.inputs + 1);
  grid.setCell(0, 0, QString());
  for (int c = 1; c <= counts.states; ++c) grid.setCell(c, 0, numbered('A', c));
  for (int r = 1; r <= counts.inputs; ++r) grid.setCell(0, r, numbered('Z', r));
}

}  // namespace

void writeHeaders(const Counts& counts, const MealyGrids& grids) {
  for (StringGrid* grid : grids.all()) writeMealyHeaders(counts, *grid);
}

void writeHeaders(const Counts& counts, const MooreGrids& grids) {
  StringGrid& grid = *grids.table;
  grid.setGridColumnCount(counts.states + 1);
  grid.setGridRowCount(counts.inputs + 2);
  grid.setCell(0, 0, QStringLiteral("W"));
  grid.setCell(0, 1, QStringLiteral("A"));
  for (int c = 1; c <= counts.states; ++c) grid.setCell(c, 1, numbered('A', c));
  for (int r = 1; r <= counts.inputs; ++r) grid.setCell(0, r + 1, numbered('Z', r));
}

void writeCells(const MealyAutomaton& automaton, const MealyGrids& grids) {
  for (int c = 1; c <= automaton.stateCount(); ++c)
    for (int r = 1; r <= automaton.inputCount(); ++r) {
      const MealyCell cell = automaton.cell(c, r);
      grids.states->setCell(c, r, numberToCellText(cell.next));
      grids.outputs->setCell(c, r, numberToCellText(cell.output));
    }
}

void writeCells(const MooreAutomaton& automaton, const MooreGrids& grids) {
  StringGrid& grid = *grids.table;
  for (int c = 1; c <= automaton.stateCount(); ++c) {
    grid.setCell(c, 0, numberToCellText(automaton.mark(c)));
    for (int r = 1; r <= automaton.inputCount(); ++r)
      grid.setCell(c, r + 1, numberToCellText(automaton.next(c, r)));
  }
}

int readCells(const MealyGrids& grids, MealyAutomaton& automaton) {
  const int states = automaton.stateCount();
  const int outputs = automaton.outputCount();
  CellReader reader;
  for (int c = 1; c <= states; ++c)
    for (int r = 1; r <= automaton.inputCount(); ++r)
      automaton.setCell(c, r, reader.read(grids.states->cell(c, r), states),
                        reader.read(grids.outputs->cell(c, r), outputs));
  return reader.unread;
}

int readCells(const MooreGrids& grids, MooreAutomaton& automaton) {
  const StringGrid& grid = *grids.table;
  const int states = automaton.stateCount();
  CellReader reader;
  for (int c = 1; c <= states; ++c) {
    automaton.setMark(c, reader.read(grid.cell(c, 0), automaton.outputCount()));
    for (int r = 1; r <= automaton.inputCount(); ++r)
      automaton.setNext(c, r, reader.read(grid.cell(c, r + 1), states));
  }
  return reader.unread;
}

void setCellChecks(const MealyGrids& grids, const std::function<Counts()>& counts) {
  grids.states->setCellCheck([counts](int, int, const QString& text) {
    return cellProblem(text, counts().states, CellValue::State);
  });
  grids.outputs->setCellCheck([counts](int, int, const QString& text) {
    return cellProblem(text, counts().outputs, CellValue::Output);
  });
}

void setCellChecks(const MooreGrids& grids, const std::function<Counts()>& counts) {
  grids.table->setCellCheck([counts](int, int row, const QString& text) {
    if (row == 0) return cellProblem(text, counts().outputs, CellValue::Output);
    if (row == 1) return QString();  // the state names
    return cellProblem(text, counts().states, CellValue::State);
  });
}

}  // namespace kviral
