// The grid widget's addressing: (column, row) with the fixed cells counted,
// on top of Qt's table and its headers.
#include "ui/string_grid.h"

#include <QHeaderView>
#include <QTest>

using namespace kviral;

class StringGridTest : public QObject {
  Q_OBJECT

 private slots:
  void mealyAddressing() {
    StringGrid grid;
    grid.setGridColumnCount(3);
    grid.setGridRowCount(3);
    QCOMPARE(grid.columnCount(), 2);
    QCOMPARE(grid.rowCount(), 2);
    grid.setCell(1, 0, "A1");
    grid.setCell(0, 2, "Z2");
    grid.setCell(2, 2, "7");
    grid.setCell(0, 0, "corner");
    QCOMPARE(grid.horizontalHeaderItem(0)->text(), QStringLiteral("A1"));
    QCOMPARE(grid.verticalHeaderItem(1)->text(), QStringLiteral("Z2"));
    QCOMPARE(grid.item(1, 1)->text(), QStringLiteral("7"));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 0), QStringLiteral("corner"));
    QCOMPARE(grid.cell(1, 1), QString());
    QCOMPARE(grid.cell(5, 1), QString());  // outside: nothing, no crash
    grid.setCell(5, 1, "x");
    QCOMPARE(grid.columnCount(), 2);
    // Headers without a text show no row or column number either.
    QCOMPARE(grid.verticalHeaderItem(0)->text(), QString());
  }

  void mooreAddressing() {
    StringGrid grid;
    grid.setGridKind(GridKind::Moore);
    grid.setGridColumnCount(2);
    grid.setGridRowCount(3);
    QCOMPARE(grid.fixedRows(), 0);
    QCOMPARE(grid.rowCount(), 3);
    QVERIFY(grid.horizontalHeader()->isHidden());
    grid.setCell(0, 0, "W");
    grid.setCell(1, 0, "2");
    QCOMPARE(grid.verticalHeaderItem(0)->text(), QStringLiteral("W"));
    QCOMPARE(grid.item(0, 0)->text(), QStringLiteral("2"));
  }

  // The cursor stays out of the fixed cells.
  void cursorSkipsFixedCells() {
    StringGrid grid;
    grid.setGridColumnCount(3);
    grid.setGridRowCount(3);
    QCOMPARE(grid.cursorCol(), 0);  // no cell yet
    grid.setCursorCell(2, 1);
    QCOMPARE(grid.cursorCol(), 2);
    QCOMPARE(grid.cursorRow(), 1);
    grid.setCursorCell(0, 2);
    grid.setCursorCell(1, 0);
    QCOMPARE(grid.cursorCol(), 2);
    QCOMPARE(grid.cursorRow(), 1);
  }
};

QTEST_MAIN(StringGridTest)
#include "string_grid_test.moc"
