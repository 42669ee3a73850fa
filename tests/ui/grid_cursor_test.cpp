// The cursor rules of the entry grids, without widgets; the window runs one
// row of each through its grids.
#include "ui/grid/grid_cursor.h"

#include <QTest>

using namespace kviral;

// Registers GridKey with Qt's type system so that it can be a data column in move_data and be read
// back with QFETCH in move.
Q_DECLARE_METATYPE(kviral::GridKey)

namespace kviral {

// QCOMPARE finds this overload through argument-dependent lookup and uses it to print both
// GridCell values as "(col, row)" when they differ. QTest frees the returned string with delete[],
// so it has to come from qstrdup and not from a temporary QByteArray.
char* toString(const GridCell& cell) {
  return qstrdup(QStringLiteral("(%1, %2)").arg(cell.col).arg(cell.row).toLatin1().constData());
}

}  // namespace kviral

namespace {

// Mealy layout of 2 states and 2 inputs: columns 0..2, rows 0..2.
const GridShape Mealy2x2{3, 3, 1, false};
// Moore layout of 3 states and 2 inputs: columns 0..3, rows 0..3.
const GridShape Moore3x2{4, 4, 0, true};

}  // namespace

// Tests the pure cursor functions moveCursor, gridKeyOf and shiftStateEmpty on fixed grid shapes,
// without creating any widget.
class GridCursorTest : public QObject {
  Q_OBJECT

 private slots:
  // Each row gives a key, a starting cell and the expected cell, and the moore flag picks the grid
  // shape. In the Mealy grid, Enter runs down a column: (1,1) goes to (1,2), (1,2) goes to (2,1),
  // and the last cell (2,2) goes back to (1,1). In the Moore grid, row 1 is never a target: Enter
  // from (1,0) goes to (1,2), and the last cell (3,3) goes back to (1,0). Left and Right wrap
  // inside a row between column 1 and the last column, for example Right from (3,2) goes to (1,2).
  // Up and Down wrap inside a column.
  void move_data() {
    QTest::addColumn<bool>("moore");
    QTest::addColumn<GridKey>("key");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    const auto enter = GridKey::Enter;
    QTest::newRow("Mealy Enter down") << false << enter << 1 << 1 << 1 << 2;
    QTest::newRow("Mealy Enter next column") << false << enter << 1 << 2 << 2 << 1;
    QTest::newRow("Mealy Enter back to start") << false << enter << 2 << 2 << 1 << 1;
    QTest::newRow("Moore Enter skips names") << true << enter << 1 << 0 << 1 << 2;
    QTest::newRow("Moore Enter next column") << true << enter << 1 << 3 << 2 << 0;
    QTest::newRow("Moore Enter back to start") << true << enter << 3 << 3 << 1 << 0;
    QTest::newRow("Esc stays") << false << GridKey::Escape << 2 << 1 << 2 << 1;
    QTest::newRow("Left inside") << false << GridKey::Left << 2 << 1 << 1 << 1;
    QTest::newRow("Left wraps") << false << GridKey::Left << 1 << 2 << 2 << 2;
    QTest::newRow("Right inside") << true << GridKey::Right << 2 << 3 << 3 << 3;
    QTest::newRow("Right wraps") << true << GridKey::Right << 3 << 2 << 1 << 2;
    QTest::newRow("Mealy Up wraps") << false << GridKey::Up << 1 << 1 << 1 << 2;
    QTest::newRow("Mealy Down wraps") << false << GridKey::Down << 2 << 2 << 2 << 1;
    QTest::newRow("Moore Down skips names") << true << GridKey::Down << 1 << 0 << 1 << 2;
    QTest::newRow("Moore Down from names") << true << GridKey::Down << 1 << 1 << 1 << 2;
    QTest::newRow("Moore Down wraps") << true << GridKey::Down << 1 << 3 << 1 << 0;
    QTest::newRow("Moore Up skips names") << true << GridKey::Up << 2 << 2 << 2 << 0;
    QTest::newRow("Moore Up wraps") << true << GridKey::Up << 2 << 0 << 2 << 3;
  }
  // The braces around GridCell{toCol, toRow} are wrapped in parentheses because QCOMPARE is a
  // macro, and the comma inside the braces would otherwise split its arguments.
  void move() {
    QFETCH(bool, moore);
    QFETCH(GridKey, key);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    QCOMPARE(moveCursor(key, moore ? Moore3x2 : Mealy2x2, {col, row}), (GridCell{toCol, toRow}));
  }

  // Down and Up visit every row of the Moore grid but the names, in a cycle.
  void mooreCycles() {
    // Starting at (1,0) and pressing Down four times reads rows 0, 2, 3 and then 0 again, so row 1
    // is skipped and the walk comes back to its start.
    QList<int> down;
    GridCell cell{1, 0};
    for (int i = 0; i < 4; ++i) {
      down << cell.row;
      cell = moveCursor(GridKey::Down, Moore3x2, cell);
    }
    QCOMPARE(down, QList<int>({0, 2, 3, 0}));
    QList<int> up;
    cell = {1, 3};
    for (int i = 0; i < 4; ++i) {
      up << cell.row;
      cell = moveCursor(GridKey::Up, Moore3x2, cell);
    }
    QCOMPARE(up, QList<int>({3, 2, 0, 3}));
  }

  // Both Return and the keypad Enter map to GridKey::Enter. The value -1 marks keys outside the
  // grid set, which keys checks as an empty optional.
  void keys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("gridKey");  // -1: not a grid key
    QTest::newRow("Return") << int(Qt::Key_Return) << int(GridKey::Enter);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(GridKey::Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(GridKey::Escape);
    QTest::newRow("Left") << int(Qt::Key_Left) << int(GridKey::Left);
    QTest::newRow("Up") << int(Qt::Key_Up) << int(GridKey::Up);
    QTest::newRow("Right") << int(Qt::Key_Right) << int(GridKey::Right);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(GridKey::Down);
    QTest::newRow("Tab") << int(Qt::Key_Tab) << -1;
    QTest::newRow("digit") << int(Qt::Key_5) << -1;
  }
  // The expected value is stored as an int, so the optional is compared only after has_value
  // agrees with the -1 sentinel.
  void keys() {
    QFETCH(int, qtKey);
    QFETCH(int, gridKey);
    const std::optional<GridKey> key = gridKeyOf(qtKey);
    QCOMPARE(key.has_value(), gridKey >= 0);
    if (key) QCOMPARE(int(*key), gridKey);
  }

  // Only a state with no modifier and no mouse button counts as empty, except KeypadModifier,
  // which Qt sets on number-pad keys and which still counts as empty. Any of Shift, Ctrl, Alt or
  // Meta, or a held left button, makes the state not empty.
  void shiftState_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing held") << int(Qt::NoModifier) << int(Qt::NoButton) << true;
    QTest::newRow("number pad") << int(Qt::KeypadModifier) << int(Qt::NoButton) << true;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << int(Qt::NoButton) << false;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << int(Qt::NoButton) << false;
    QTest::newRow("Alt") << int(Qt::AltModifier) << int(Qt::NoButton) << false;
    QTest::newRow("Meta") << int(Qt::MetaModifier) << int(Qt::NoButton) << false;
    QTest::newRow("mouse button") << int(Qt::NoModifier) << int(Qt::LeftButton) << false;
  }
  void shiftState() {
    QFETCH(int, modifiers);
    QFETCH(int, buttons);
    QFETCH(bool, empty);
    QCOMPARE(shiftStateEmpty(Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons)), empty);
  }
};

// A QCoreApplication is enough here, because none of the tested functions touches a widget.
QTEST_GUILESS_MAIN(GridCursorTest)
#include "grid_cursor_test.moc"
