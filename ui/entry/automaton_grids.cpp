#include "ui/entry/automaton_grids.h"

#include "ui/grid/cell_text.h"

namespace kviral {

namespace {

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

void readCells(const MealyGrids& grids, MealyAutomaton& automaton) {
  const int states = automaton.stateCount();
  const int outputs = automaton.outputCount();
  for (int c = 1; c <= states; ++c)
    for (int r = 1; r <= automaton.inputCount(); ++r)
      automaton.setCell(c, r, cellTextToNumber(grids.states->cell(c, r), states),
                        cellTextToNumber(grids.outputs->cell(c, r), outputs));
}

void readCells(const MooreGrids& grids, MooreAutomaton& automaton) {
  const StringGrid& grid = *grids.table;
  const int states = automaton.stateCount();
  for (int c = 1; c <= states; ++c) {
    automaton.setMark(c, cellTextToNumber(grid.cell(c, 0), automaton.outputCount()));
    for (int r = 1; r <= automaton.inputCount(); ++r)
      automaton.setNext(c, r, cellTextToNumber(grid.cell(c, r + 1), states));
  }
}

}  // namespace kviral
