/*
 * Copies Mealy and Moore automata to and from their grid layouts. The header writers size a grid
 * and fill its label row and column. The cell writers then fill the data cells through
 * NumberToCellText, and the readers parse them back through CellTextToNumber. The cell writers
 * assume the grids already have the automaton's sizes, and the readers assume the automaton
 * matches the grids.
 */
#include "ui/automaton_grids.h"

#include "ui/cell_text.h"

namespace kviral {

namespace {

// The letter followed by the decimal number: ('Z', 3) gives "Z3".
QString Numbered(char Letter, int Number) {
  return QChar(Letter) + QString::number(Number);
}

}  // namespace

void WriteMealyHeaders(int States, int Inputs, TStringGrid& Grid) {
  // One extra column and row hold the labels: 3 states and 2 inputs give 4 columns and 3 rows,
  // with data in columns 1..3 and rows 1..2.
  Grid.SetColCount(States + 1);
  Grid.SetRowCount(Inputs + 1);
  Grid.SetCell(0, 0, QString());
  for (int c = 1; c <= States; ++c) Grid.SetCell(c, 0, Numbered('A', c));
  for (int r = 1; r <= Inputs; ++r) Grid.SetCell(0, r, Numbered('Z', r));
}

void WriteMooreHeaders(int States, int Inputs, TStringGrid& Grid) {
  Grid.SetColCount(States + 1);
  // Moore needs two label rows: row 0 holds the state outputs under "W" and row 1 the state names,
  // so input r lands in row r + 1.
  Grid.SetRowCount(Inputs + 2);
  Grid.SetCell(0, 0, QStringLiteral("W"));
  Grid.SetCell(0, 1, QStringLiteral("A"));
  for (int c = 1; c <= States; ++c) Grid.SetCell(c, 1, Numbered('A', c));
  for (int r = 1; r <= Inputs; ++r) Grid.SetCell(0, r + 1, Numbered('Z', r));
}

void WriteMealyCells(const TMealyAutomaton& Automaton, TStringGrid& States, TStringGrid& Outputs) {
  const int S = Automaton.GetStateCount();
  const int I = Automaton.GetInputCount();
  for (int c = 1; c <= S; ++c)
    for (int r = 1; r <= I; ++r) {
      const auto State = static_cast<TNumber>(c);
      const auto Input = static_cast<TNumber>(r);
      States.SetCell(c, r, NumberToCellText(Automaton.NextState(State, Input)));
      Outputs.SetCell(c, r, NumberToCellText(Automaton.Output(State, Input)));
    }
}

void WriteMooreCells(const TMooreAutomaton& Automaton, TStringGrid& Grid) {
  const int S = Automaton.GetStateCount();
  const int I = Automaton.GetInputCount();
  for (int c = 1; c <= S; ++c) {
    const auto State = static_cast<TNumber>(c);
    // The state's output is asked for with input 0 and written to row 0.
    Grid.SetCell(c, 0, NumberToCellText(Automaton.Output(State, 0)));
    for (int r = 1; r <= I; ++r)
      Grid.SetCell(c, r + 1, NumberToCellText(Automaton.NextState(State, static_cast<TNumber>(r))));
  }
}

void ReadMealyCells(const TStringGrid& States, const TStringGrid& Outputs,
                    TMealyAutomaton& Automaton) {
  const int S = Automaton.GetStateCount();
  const int I = Automaton.GetInputCount();
  const int O = Automaton.GetOutputCount();
  for (int c = 1; c <= S; ++c)
    for (int r = 1; r <= I; ++r)
      Automaton.SetCell(static_cast<TNumber>(c), static_cast<TNumber>(r),
                        CellTextToNumber(States.Cell(c, r), S),
                        CellTextToNumber(Outputs.Cell(c, r), O));
}

void ReadMooreCells(const TStringGrid& Grid, TMooreAutomaton& Automaton) {
  const int S = Automaton.GetStateCount();
  const int I = Automaton.GetInputCount();
  const int O = Automaton.GetOutputCount();
  for (int c = 1; c <= S; ++c) {
    const auto State = static_cast<TNumber>(c);
    // Outputs are checked against 1..O and next states against 1..S, so a next state of 5 in a
    // 4-state automaton is stored as 0.
    Automaton.SetStateOutput(State, CellTextToNumber(Grid.Cell(c, 0), O));
    for (int r = 1; r <= I; ++r)
      Automaton.SetNextState(State, static_cast<TNumber>(r),
                             CellTextToNumber(Grid.Cell(c, r + 1), S));
  }
}

}  // namespace kviral
