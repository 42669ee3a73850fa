// Automata written into grids and read back: the headers, the cell texts,
// and the range checks of reading.
#include "ui/entry/automaton_grids.h"

#include <QTest>

#include "tests/ui/model_values.h"

using namespace kviral;
using namespace kviral::test;

namespace {

// 3 states, 2 inputs, 2 outputs; state 3 has no entry under input 1.
MealyAutomaton sampleMealy() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{2, 2}, {1, 1}}, {{0, 0}, {1, 1}}});
}

QStringList row(const StringGrid& grid, int line) {
  QStringList texts;
  for (int c = 0; c < grid.gridColumnCount(); ++c) texts << grid.cell(c, line);
  return texts;
}

}  // namespace

class AutomatonGridsTest : public QObject {
  Q_OBJECT

 private:
  StringGrid m_states;
  StringGrid m_outputs;
  StringGrid m_moore;

  MealyGrids mealyGrids() { return {&m_states, &m_outputs}; }
  MooreGrids mooreGrids() { return {&m_moore}; }

 private slots:
  void init() {
    m_moore.setGridKind(GridKind::Moore);
    for (StringGrid* grid : {&m_states, &m_outputs, &m_moore}) {
      grid->setGridColumnCount(0);
      grid->setGridRowCount(0);
    }
  }

  void mealyHeaders() {
    writeHeaders({3, 2, 2}, mealyGrids());
    for (const StringGrid* grid : {&m_states, &m_outputs}) {
      QCOMPARE(grid->gridColumnCount(), 4);
      QCOMPARE(grid->gridRowCount(), 3);
      QCOMPARE(row(*grid, 0), QStringList({"", "A1", "A2", "A3"}));
      QCOMPARE(grid->cell(0, 1), QStringLiteral("Z1"));
      QCOMPARE(grid->cell(0, 2), QStringLiteral("Z2"));
    }
  }

  void mooreHeaders() {
    writeHeaders({2, 2, 1}, mooreGrids());
    QCOMPARE(m_moore.gridColumnCount(), 3);
    QCOMPARE(m_moore.gridRowCount(), 4);
    QCOMPARE(row(m_moore, 1), QStringList({"A", "A1", "A2"}));
    QCOMPARE(m_moore.cell(0, 0), QStringLiteral("W"));
    QCOMPARE(m_moore.cell(0, 2), QStringLiteral("Z1"));
    QCOMPARE(m_moore.cell(0, 3), QStringLiteral("Z2"));
  }

  // Written by state in columns, and read back as the same automaton.
  void mealyRoundTrip() {
    const MealyAutomaton mealy = sampleMealy();
    showAutomaton(mealy, mealyGrids());
    QCOMPARE(row(m_states, 1), QStringList({"Z1", "2", "2", "-"}));
    QCOMPARE(row(m_states, 2), QStringList({"Z2", "3", "1", "1"}));
    QCOMPARE(row(m_outputs, 1), QStringList({"Z1", "1", "2", "-"}));
    QCOMPARE(row(m_outputs, 2), QStringList({"Z2", "2", "1", "1"}));
    MealyAutomaton read;
    QVERIFY(read.resize(mealy.counts()));
    readCells(mealyGrids(), read);
    QCOMPARE(read, mealy);
  }

  void mooreRoundTrip() {
    const MooreAutomaton moore = makeMoore(2, {2, 0, 1}, {{3, 0}, {0, 1}, {2, 0}});
    showAutomaton(moore, mooreGrids());
    QCOMPARE(row(m_moore, 0), QStringList({"W", "2", "-", "1"}));
    QCOMPARE(row(m_moore, 1), QStringList({"A", "A1", "A2", "A3"}));
    QCOMPARE(row(m_moore, 2), QStringList({"Z1", "3", "-", "2"}));
    QCOMPARE(row(m_moore, 3), QStringList({"Z2", "-", "1", "-"}));
    MooreAutomaton read;
    QVERIFY(read.resize(moore.counts()));
    readCells(mooreGrids(), read);
    QCOMPARE(read, moore);
  }

  // Next states are checked against the state count, outputs and marks
  // against the output count; what does not fit is stored as 0, also over a
  // cell that held a value.
  void readRangeChecks() {
    MealyAutomaton mealy = makeMealy(3, {{{1, 1}}, {{1, 1}}});
    writeHeaders(mealy.counts(), mealyGrids());
    m_states.setCell(1, 1, "3");
    m_outputs.setCell(1, 1, "3");
    m_states.setCell(2, 1, "2");
    m_outputs.setCell(2, 1, "4");
    readCells(mealyGrids(), mealy);
    QCOMPARE(mealy, makeMealy(3, {{{0, 3}}, {{2, 0}}}));

    MooreAutomaton moore = makeMoore(2, {1, 0}, {{2}, {0}});
    writeHeaders(moore.counts(), mooreGrids());
    m_moore.setCell(1, 0, "3");
    m_moore.setCell(2, 0, "$2");
    m_moore.setCell(1, 2, "-2");
    m_moore.setCell(2, 2, " 1");
    readCells(mooreGrids(), moore);
    QCOMPARE(moore, makeMoore(2, {0, 2}, {{0}, {1}}));
  }

  // Resizing keeps the texts of the cells that remain, and of those it
  // hides, which come back when the table grows again.
  void resizeKeepsTexts() {
    writeHeaders({2, 1, 1}, mealyGrids());
    m_states.forgetHidden();
    m_states.setCell(1, 1, "2");
    m_states.setCell(2, 1, "1");
    writeHeaders({3, 1, 1}, mealyGrids());
    QCOMPARE(row(m_states, 1), QStringList({"Z1", "2", "1", ""}));
    writeHeaders({1, 1, 1}, mealyGrids());
    QCOMPARE(row(m_states, 1), QStringList({"Z1", "2"}));
    writeHeaders({3, 1, 1}, mealyGrids());
    QCOMPARE(row(m_states, 1), QStringList({"Z1", "2", "1", ""}));
  }
};

QTEST_MAIN(AutomatonGridsTest)
#include "automaton_grids_test.moc"
