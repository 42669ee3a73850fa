// The grid widget's addressing and the copying of automata into grids and
// back.
#include "ui/string_grid.h"

#include <QHeaderView>
#include <QTest>

#include "ui/automaton_grids.h"

using namespace kviral;

namespace {

// The Mealy automaton of 3 states, 2 inputs and 2 outputs with one undefined
// cell that the conversion examples use.
TMealyAutomaton SampleMealy() {
  TMealyAutomaton Mealy;
  TNumber S = 3, I = 2, O = 2;
  Mealy.SetSize(S, I, O);
  Mealy.SetCell(1, 1, 2, 1);
  Mealy.SetCell(1, 2, 3, 2);
  Mealy.SetCell(2, 1, 2, 2);
  Mealy.SetCell(2, 2, 1, 1);
  Mealy.SetCell(3, 2, 1, 1);
  return Mealy;
}

QStringList Row(const TStringGrid& Grid, int Line) {
  QStringList Texts;
  for (int c = 0; c < Grid.ColCount(); ++c) Texts << Grid.Cell(c, Line);
  return Texts;
}

}  // namespace

class TStringGridTest : public QObject {
  Q_OBJECT

 private slots:
  void mealyAddressing() {
    TStringGrid Grid;
    Grid.SetColCount(3);
    Grid.SetRowCount(3);
    QCOMPARE(Grid.columnCount(), 2);
    QCOMPARE(Grid.rowCount(), 2);
    Grid.SetCell(1, 0, "A1");
    Grid.SetCell(0, 2, "Z2");
    Grid.SetCell(2, 2, "7");
    Grid.SetCell(0, 0, "corner");
    QCOMPARE(Grid.horizontalHeaderItem(0)->text(), QString("A1"));
    QCOMPARE(Grid.verticalHeaderItem(1)->text(), QString("Z2"));
    QCOMPARE(Grid.item(1, 1)->text(), QString("7"));
    QCOMPARE(Grid.Cell(2, 2), QString("7"));
    QCOMPARE(Grid.Cell(0, 0), QString("corner"));
    QCOMPARE(Grid.Cell(1, 1), QString());
    QCOMPARE(Grid.Cell(5, 1), QString());  // outside: nothing, no crash
    // Headers without a text show no row or column number either.
    QCOMPARE(Grid.verticalHeaderItem(0)->text(), QString());
  }

  void mooreAddressing() {
    TStringGrid Grid;
    Grid.SetGridLayout(TGridLayout::Moore);
    Grid.SetColCount(2);
    Grid.SetRowCount(3);
    QCOMPARE(Grid.rowCount(), 3);
    QVERIFY(Grid.horizontalHeader()->isHidden());
    Grid.SetCell(0, 0, "W");
    Grid.SetCell(1, 0, "2");
    QCOMPARE(Grid.verticalHeaderItem(0)->text(), QString("W"));
    QCOMPARE(Grid.item(0, 0)->text(), QString("2"));
  }

  // The cursor stays out of the fixed cells.
  void cursorSkipsFixedCells() {
    TStringGrid Grid;
    Grid.SetColCount(3);
    Grid.SetRowCount(3);
    Grid.SetCurrentCell(2, 1);
    QCOMPARE(Grid.Col(), 2);
    QCOMPARE(Grid.Row(), 1);
    Grid.SetCurrentCell(0, 2);
    Grid.SetCurrentCell(1, 0);
    QCOMPARE(Grid.Col(), 2);
    QCOMPARE(Grid.Row(), 1);
  }

  void mealyHeaders() {
    TStringGrid Grid;
    WriteMealyHeaders(3, 2, Grid);
    QCOMPARE(Grid.ColCount(), 4);
    QCOMPARE(Grid.RowCount(), 3);
    QCOMPARE(Row(Grid, 0), QStringList({"", "A1", "A2", "A3"}));
    QCOMPARE(Grid.Cell(0, 1), QString("Z1"));
    QCOMPARE(Grid.Cell(0, 2), QString("Z2"));
  }

  void mooreHeaders() {
    TStringGrid Grid;
    Grid.SetGridLayout(TGridLayout::Moore);
    WriteMooreHeaders(2, 2, Grid);
    QCOMPARE(Grid.ColCount(), 3);
    QCOMPARE(Grid.RowCount(), 4);
    QCOMPARE(Row(Grid, 1), QStringList({"A", "A1", "A2"}));
    QCOMPARE(Grid.Cell(0, 0), QString("W"));
    QCOMPARE(Grid.Cell(0, 2), QString("Z1"));
    QCOMPARE(Grid.Cell(0, 3), QString("Z2"));
  }

  void writeMealy() {
    const TMealyAutomaton Mealy = SampleMealy();
    TStringGrid States, Outputs;
    WriteMealyHeaders(3, 2, States);
    WriteMealyHeaders(3, 2, Outputs);
    WriteMealyCells(Mealy, States, Outputs);
    QCOMPARE(Row(States, 1), QStringList({"Z1", "2", "2", "-"}));
    QCOMPARE(Row(States, 2), QStringList({"Z2", "3", "1", "1"}));
    QCOMPARE(Row(Outputs, 1), QStringList({"Z1", "1", "2", "-"}));
    QCOMPARE(Row(Outputs, 2), QStringList({"Z2", "2", "1", "1"}));
  }

  // What is written reads back as the same automaton.
  void mealyRoundTrip() {
    const TMealyAutomaton Mealy = SampleMealy();
    TStringGrid States, Outputs;
    WriteMealyHeaders(3, 2, States);
    WriteMealyHeaders(3, 2, Outputs);
    WriteMealyCells(Mealy, States, Outputs);
    TMealyAutomaton Read;
    TNumber S = 3, I = 2, O = 2;
    Read.SetSize(S, I, O);
    ReadMealyCells(States, Outputs, Read);
    QVERIFY(Read.GetCells() == Mealy.GetCells());
  }

  void mooreRoundTrip() {
    TMooreAutomaton Moore;
    TNumber S = 3, I = 2, O = 2;
    Moore.SetSize(S, I, O);
    Moore.SetStateOutput(1, 2);
    Moore.SetStateOutput(3, 1);
    Moore.SetNextState(1, 1, 3);
    Moore.SetNextState(2, 2, 1);
    Moore.SetNextState(3, 1, 2);
    TStringGrid Grid;
    Grid.SetGridLayout(TGridLayout::Moore);
    WriteMooreHeaders(3, 2, Grid);
    WriteMooreCells(Moore, Grid);
    QCOMPARE(Row(Grid, 0), QStringList({"W", "2", "-", "1"}));
    QCOMPARE(Row(Grid, 2), QStringList({"Z1", "3", "-", "2"}));
    QCOMPARE(Row(Grid, 3), QStringList({"Z2", "-", "1", "-"}));
    TMooreAutomaton Read;
    Read.SetSize(S, I, O);
    ReadMooreCells(Grid, Read);
    QVERIFY(Read.GetOutputs() == Moore.GetOutputs());
    QVERIFY(Read.GetTransitions() == Moore.GetTransitions());
  }

  // Texts that are no state or output of the automaton are stored as 0, also
  // over a cell that held a value.
  void readRangeChecks() {
    TMooreAutomaton Moore;
    TNumber S = 2, I = 1, O = 2;
    Moore.SetSize(S, I, O);
    Moore.SetStateOutput(1, 1);
    Moore.SetNextState(1, 1, 2);
    TStringGrid Grid;
    Grid.SetGridLayout(TGridLayout::Moore);
    WriteMooreHeaders(2, 1, Grid);
    Grid.SetCell(1, 0, "3");  // mark above the output count
    Grid.SetCell(2, 0, "$2");
    Grid.SetCell(1, 2, "-2");
    Grid.SetCell(2, 2, " 1");
    ReadMooreCells(Grid, Moore);
    QCOMPARE(int(Moore.Output(1, 0)), 0);
    QCOMPARE(int(Moore.Output(2, 0)), 2);
    QCOMPARE(int(Moore.NextState(1, 1)), 0);
    QCOMPARE(int(Moore.NextState(2, 1)), 1);
  }

  // Resizing keeps the texts of the cells that remain.
  void resizeKeepsTexts() {
    TStringGrid Grid;
    WriteMealyHeaders(2, 1, Grid);
    Grid.SetCell(1, 1, "2");
    Grid.SetCell(2, 1, "1");
    WriteMealyHeaders(3, 1, Grid);
    QCOMPARE(Row(Grid, 1), QStringList({"Z1", "2", "1", ""}));
    WriteMealyHeaders(1, 1, Grid);
    QCOMPARE(Row(Grid, 1), QStringList({"Z1", "2"}));
  }
};

QTEST_MAIN(TStringGridTest)
#include "string_grid_test.moc"
