// Where a pasted block goes in a grid: from the target on, the Moore state
// names passed over, nothing grown, a single text filling a selection.
#include "ui/grid/cell_paste.h"

#include <QTest>

using namespace kviral;

namespace {

// "col,row=text" for each cell written, then "cut N".
QStringList describe(const PastePlan& plan) {
  QStringList out;
  // The list follows the plan's own order, so each expected list checks the order of writing too.
  for (const CellEdit& edit : plan.cells)
    out << QStringLiteral("%1,%2=%3").arg(edit.at.col).arg(edit.at.row).arg(edit.text);
  // The cut count always comes last, so a plan that writes nothing still gives one line.
  out << QStringLiteral("cut %1").arg(plan.cutOff);
  return out;
}

// 3 states and 2 inputs: Mealy rows 1..2, Moore rows 0 (marks), 1 (names),
// 2..3.
const GridShape Mealy{4, 3, 1, false};
const GridShape Moore{4, 4, 0, true};

}  // namespace

class CellPasteTest : public QObject {
  Q_OBJECT

 private slots:
  void plan_data() {
    QTest::addColumn<bool>("moore");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("lastCol");
    QTest::addColumn<int>("lastRow");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("written");
    // Tabs part columns and line breaks part rows; the block is written row by row from the target
    // cell.
    QTest::newRow("fits") << false << 2 << 1 << 2 << 1 << "1\t2\n3\t4"
                          << QStringList{"2,1=1", "3,1=2", "2,2=3", "3,2=4", "cut 0"};
    // At column 3, row 2 only the top left value fits in the 4 by 3 grid; the other three are
    // dropped and counted as cut 3.
    QTest::newRow("too wide and too long")
        << false << 3 << 2 << 3 << 2 << "1\t2\n3\t4" << QStringList{"3,2=1", "cut 3"};
    // A column of four from row 0 skips row 1, so 2 and 3 land in rows 2 and 3, and the fourth,
    // due in row 4, is cut.
    QTest::newRow("Moore names passed over") << true << 1 << 0 << 1 << 0 << "1\n2\n3\n4"
                                             << QStringList{"1,0=1", "1,2=2", "1,3=3", "cut 1"};
    QTest::newRow("Moore from the names row")
        << true << 2 << 1 << 2 << 1 << "5" << QStringList{"2,2=5", "cut 0"};
    QTest::newRow("one text fills the selection")
        << false << 1 << 1 << 2 << 2 << "7"
        << QStringList{"1,1=7", "2,1=7", "1,2=7", "2,2=7", "cut 0"};
    QTest::newRow("Moore fill skips the names")
        << true << 1 << 0 << 1 << 2 << "-" << QStringList{"1,0=-", "1,2=-", "cut 0"};
    QTest::newRow("nothing") << false << 1 << 1 << 1 << 1 << "" << QStringList{"cut 0"};
  }
  void plan() {
    QFETCH(bool, moore);
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(int, lastCol);
    QFETCH(int, lastRow);
    QFETCH(QString, text);
    QFETCH(QStringList, written);
    const QByteArray bytes = text.toUtf8();
    // The block is parsed from UTF-8 bytes viewed with their length, and planned on the shape the
    // moore column picks.
    const PastePlan plan = planPaste(parseCellBlock(std::string_view(bytes.data(), bytes.size())),
                                     moore ? Moore : Mealy, {col, row}, {lastCol, lastRow});
    QCOMPARE(describe(plan), written);
  }
};

QTEST_GUILESS_MAIN(CellPasteTest)
#include "cell_paste_test.moc"
