// The grid widget's addressing: (column, row) with the fixed cells counted,
// on top of Qt's table and its headers.
#include "ui/grid/string_grid.h"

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
    QCOMPARE(grid.model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("A1"));
    QCOMPARE(grid.model()->headerData(1, Qt::Vertical).toString(), QStringLiteral("Z2"));
    QCOMPARE(grid.model()->index(1, 1).data().toString(), QStringLiteral("7"));
    QCOMPARE(grid.cell(2, 2), QStringLiteral("7"));
    QCOMPARE(grid.cell(0, 0), QStringLiteral("corner"));
    QCOMPARE(grid.cell(1, 1), QString());
    QCOMPARE(grid.cell(5, 1), QString());  // outside: nothing, no crash
    grid.setCell(5, 1, "x");
    QCOMPARE(grid.columnCount(), 2);
    // Headers without a text show no row or column number either.
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QString());
    QCOMPARE(grid.model()->headerData(1, Qt::Horizontal).toString(), QString());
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
    QCOMPARE(grid.model()->headerData(0, Qt::Vertical).toString(), QStringLiteral("W"));
    QCOMPARE(grid.model()->index(0, 0).data().toString(), QStringLiteral("2"));
  }

  // Rows and columns come and go at the end; the cells that stay keep their
  // texts and the cursor, new cells are empty.
  void resizingKeepsTheCellsThatStay() {
    StringGrid grid;
    grid.setGridColumnCount(4);
    grid.setGridRowCount(3);
    for (int col = 0; col < 4; ++col)
      for (int row = 0; row < 3; ++row)
        grid.setCell(col, row, QStringLiteral("%1%2").arg(col).arg(row));
    grid.setCursorCell(2, 2);
    grid.setGridColumnCount(3);
    grid.setGridRowCount(5);
    QCOMPARE(grid.cell(2, 2), QStringLiteral("22"));
    QCOMPARE(grid.cell(1, 0), QStringLiteral("10"));
    QCOMPARE(grid.cell(0, 2), QStringLiteral("02"));
    QCOMPARE(grid.cell(2, 4), QString());
    QCOMPARE(grid.cell(0, 4), QString());
    QCOMPARE(grid.cell(3, 1), QString());
    QCOMPARE(grid.cursorCol(), 2);
    QCOMPARE(grid.cursorRow(), 2);
    // What was cut off comes back with the column, until it is forgotten.
    grid.setGridColumnCount(5);
    QCOMPARE(grid.cell(3, 1), QStringLiteral("31"));
    QCOMPARE(grid.cell(4, 1), QString());
    QCOMPARE(grid.cell(1, 1), QStringLiteral("11"));
    grid.setGridColumnCount(3);
    grid.forgetHidden();
    grid.setGridColumnCount(5);
    QCOMPARE(grid.cell(3, 1), QString());
    QCOMPARE(grid.cell(2, 2), QStringLiteral("22"));
    grid.setGridColumnCount(1);
    QCOMPARE(grid.columnCount(), 0);
    QCOMPARE(grid.cursorCol(), 0);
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
