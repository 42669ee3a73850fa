// The cursor rules of the entry grids, without widgets.
#include "ui/grid_cursor.h"

#include <QTest>

using namespace kviral;

Q_DECLARE_METATYPE(kviral::TGridKey)

namespace {

// Mealy layout of 2 states and 2 inputs: columns 0..2, rows 0..2.
const TGridShape Mealy2x2{3, 3, 1, false};
// Moore layout of 3 states and 2 inputs: columns 0..3, rows 0..3.
const TGridShape Moore3x2{4, 4, 0, true};

}  // namespace

class TGridCursorTest : public QObject {
  Q_OBJECT

 private slots:
  void move_data() {
    QTest::addColumn<bool>("moore");
    QTest::addColumn<TGridKey>("key");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("toCol");
    QTest::addColumn<int>("toRow");
    const auto Enter = TGridKey::Enter;
    QTest::newRow("Mealy Enter down") << false << Enter << 1 << 1 << 1 << 2;
    QTest::newRow("Mealy Enter next column") << false << Enter << 1 << 2 << 2 << 1;
    QTest::newRow("Mealy Enter back to start") << false << Enter << 2 << 2 << 1 << 1;
    QTest::newRow("Moore Enter skips names") << true << Enter << 1 << 0 << 1 << 2;
    QTest::newRow("Moore Enter next column") << true << Enter << 1 << 3 << 2 << 0;
    QTest::newRow("Moore Enter back to start") << true << Enter << 3 << 3 << 1 << 0;
    QTest::newRow("Esc stays") << false << TGridKey::Escape << 2 << 1 << 2 << 1;
    QTest::newRow("Left inside") << false << TGridKey::Left << 2 << 1 << 1 << 1;
    QTest::newRow("Left wraps") << false << TGridKey::Left << 1 << 2 << 2 << 2;
    QTest::newRow("Right inside") << true << TGridKey::Right << 2 << 3 << 3 << 3;
    QTest::newRow("Right wraps") << true << TGridKey::Right << 3 << 2 << 1 << 2;
    QTest::newRow("Mealy Up wraps") << false << TGridKey::Up << 1 << 1 << 1 << 2;
    QTest::newRow("Mealy Down wraps") << false << TGridKey::Down << 2 << 2 << 2 << 1;
    QTest::newRow("Moore Down skips names") << true << TGridKey::Down << 1 << 0 << 1 << 2;
    QTest::newRow("Moore Down from names") << true << TGridKey::Down << 1 << 1 << 1 << 2;
    QTest::newRow("Moore Down wraps") << true << TGridKey::Down << 1 << 3 << 1 << 0;
    QTest::newRow("Moore Up skips names") << true << TGridKey::Up << 2 << 2 << 2 << 0;
    QTest::newRow("Moore Up wraps") << true << TGridKey::Up << 2 << 0 << 2 << 3;
  }
  void move() {
    QFETCH(bool, moore);
    QFETCH(TGridKey, key);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, toCol);
    QFETCH(int, toRow);
    const TGridCell To = MoveCursor(key, moore ? Moore3x2 : Mealy2x2, {col, row});
    QCOMPARE(To.Col, toCol);
    QCOMPARE(To.Row, toRow);
  }

  // Down and Up visit every row of the Moore grid but the names, in a cycle.
  void mooreCycles() {
    QList<int> Down;
    TGridCell Cell{1, 0};
    for (int i = 0; i < 4; ++i) {
      Down << Cell.Row;
      Cell = MoveCursor(TGridKey::Down, Moore3x2, Cell);
    }
    QCOMPARE(Down, QList<int>({0, 2, 3, 0}));
    QList<int> Up;
    Cell = {1, 3};
    for (int i = 0; i < 4; ++i) {
      Up << Cell.Row;
      Cell = MoveCursor(TGridKey::Up, Moore3x2, Cell);
    }
    QCOMPARE(Up, QList<int>({3, 2, 0, 3}));
  }

  void keys_data() {
    QTest::addColumn<int>("qtKey");
    QTest::addColumn<int>("gridKey");  // -1: not a grid key
    QTest::newRow("Return") << int(Qt::Key_Return) << int(TGridKey::Enter);
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(TGridKey::Enter);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(TGridKey::Escape);
    QTest::newRow("Left") << int(Qt::Key_Left) << int(TGridKey::Left);
    QTest::newRow("Up") << int(Qt::Key_Up) << int(TGridKey::Up);
    QTest::newRow("Right") << int(Qt::Key_Right) << int(TGridKey::Right);
    QTest::newRow("Down") << int(Qt::Key_Down) << int(TGridKey::Down);
    QTest::newRow("Tab") << int(Qt::Key_Tab) << -1;
    QTest::newRow("digit") << int(Qt::Key_5) << -1;
  }
  void keys() {
    QFETCH(int, qtKey);
    QFETCH(int, gridKey);
    const std::optional<TGridKey> Key = GridKeyOf(qtKey);
    QCOMPARE(Key.has_value(), gridKey >= 0);
    if (Key) QCOMPARE(int(*Key), gridKey);
  }

  void shiftState_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing held") << int(Qt::NoModifier) << int(Qt::NoButton) << true;
    QTest::newRow("number pad") << int(Qt::KeypadModifier) << int(Qt::NoButton) << true;
    QTest::newRow("Shift") << int(Qt::ShiftModifier) << int(Qt::NoButton) << false;
    QTest::newRow("Ctrl") << int(Qt::ControlModifier) << int(Qt::NoButton) << false;
    QTest::newRow("Alt") << int(Qt::AltModifier) << int(Qt::NoButton) << false;
    QTest::newRow("mouse button") << int(Qt::NoModifier) << int(Qt::LeftButton) << false;
  }
  void shiftState() {
    QFETCH(int, modifiers);
    QFETCH(int, buttons);
    QFETCH(bool, empty);
    QCOMPARE(ShiftStateEmpty(Qt::KeyboardModifiers(modifiers), Qt::MouseButtons(buttons)), empty);
  }
};

QTEST_GUILESS_MAIN(TGridCursorTest)
#include "grid_cursor_test.moc"
