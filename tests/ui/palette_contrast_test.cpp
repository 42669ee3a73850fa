// The colours the window draws under the desktop's palette: the contrast
// rule itself, and the graph's, the grids', the run's and the about box's
// colours reading against their background in the Fusion style with a
// light and with a dark palette.
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QTextBrowser>
#include <QTextTable>
#include <utility>

#include "report/text_table.h"
#include "tests/ui/dark_palette.h"
#include "tests/ui/fake_url_opener.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/common/readable_colour.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/graph/graph_painter.h"
#include "ui/grid/grid_model.h"
#include "ui/simulation/run_view.h"

using namespace kviral;
using namespace kviral::test;

namespace {

QString describe(const char* what, const QColor& colour, const QColor& ground) {
  return QStringLiteral("%1 %2 on %3: %4")
      .arg(QLatin1String(what), colour.name(), ground.name())
      .arg(contrastRatio(colour, ground));
}

}  // namespace

class PaletteContrastTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
  void cleanup() { QApplication::setPalette(QApplication::style()->standardPalette()); }

  // WCAG's figures: black on white is 21, a colour on itself 1, and the
  // ratio does not depend on which colour is in front.
  void contrastRatios_data() {
    QTest::addColumn<QColor>("a");
    QTest::addColumn<QColor>("b");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("itself") << QColor(120, 30, 200) << QColor(120, 30, 200) << 1.0;
    QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("pure blue on white") << QColor(Qt::blue) << QColor(Qt::white) << 8.59;
    QTest::newRow("pure red on black") << QColor(Qt::red) << QColor(Qt::black) << 5.25;
  }
  void contrastRatios() {
    QFETCH(QColor, a);
    QFETCH(QColor, b);
    QFETCH(double, ratio);
    QVERIFY2(qAbs(contrastRatio(a, b) - ratio) < 0.01, qPrintable(describe("", a, b)));
  }

  // A hue that reads is kept; one that does not is moved, keeping its hue,
  // just as far as the minimum, away from the background.
  void readableHues_data() {
    QTest::addColumn<QColor>("hue");
    QTest::addColumn<QColor>("ground");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("lighter");
    QTest::newRow("blue on dark") << QColor(Qt::blue) << QColor(35, 35, 35) << TextContrast << true;
    QTest::newRow("red on dark") << QColor(210, 20, 20) << QColor(35, 35, 35) << TextContrast
                                 << true;
    QTest::newRow("orange on white")
        << QColor(255, 160, 0) << QColor(Qt::white) << TextContrast << false;
    QTest::newRow("yellow on white")
        << QColor(Qt::yellow) << QColor(Qt::white) << LineContrast << false;
    QTest::newRow("navy on black") << QColor(0, 0, 90) << QColor(Qt::black) << TextContrast << true;
    // Mid grey reads better against black than against white.
    QTest::newRow("grey on mid grey")
        << QColor(128, 128, 128) << QColor(120, 120, 120) << TextContrast << false;
    QTest::newRow("grey on dark grey")
        << QColor(110, 110, 110) << QColor(100, 100, 100) << TextContrast << true;
  }
  void readableHues() {
    QFETCH(QColor, hue);
    QFETCH(QColor, ground);
    QFETCH(double, minimum);
    QFETCH(bool, lighter);
    const QColor readable = readableOn(hue, ground, minimum);
    const double reached = contrastRatio(readable, ground);
    QVERIFY2(reached >= minimum, qPrintable(describe("moved", readable, ground)));
    // No farther than needed: the least move lands on the minimum.
    QVERIFY2(reached < minimum + 0.1, qPrintable(describe("moved", readable, ground)));
    // The hue stays (the grey has none to keep).
    if (hue.hsvHue() >= 0) QVERIFY(qAbs(readable.hsvHue() - hue.hsvHue()) <= 3);
    QCOMPARE(readable.lightness() > hue.lightness(), lighter);
    QCOMPARE(readableOn(readable, ground, minimum), readable);
  }

  // A tint gives way to the text over it: full strength where the text reads
  // anyway, fainter where it would not.
  void tintsKeepTextReadable() {
    const QColor strong = tintBehind(Qt::blue, Qt::white, Qt::white, 200);
    QVERIFY(contrastRatio(Qt::white, blended(strong, Qt::white)) >= TextContrast);
    QCOMPARE(tintBehind(QColor(255, 200, 200), Qt::white, Qt::black, 100).alpha(), 100);
    QCOMPARE(tintBehind(Qt::black, Qt::black, Qt::black, 100).alpha(), 0);
  }

  void palettes_data() {
    QTest::addColumn<bool>("dark");
    QTest::newRow("light") << false;
    QTest::newRow("dark") << true;
  }

  // What the graph draws: names, edges and labels read on the base, the
  // marks' outlines show on it, and the names still read on a marked
  // state's fill.
  void graphColours_data() { palettes_data(); }
  void graphColours() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(darkPalette());
    const GraphColours colours = GraphColours::fromPalette(QApplication::palette());
    const QColor ground = colours.background;
    QCOMPARE(ground, QApplication::palette().color(QPalette::Base));
    QCOMPARE(ground.lightness() < 128, dark);
    for (const auto& [what, colour] :
         {std::pair{"state", colours.state}, {"edge", colours.edge}, {"label", colours.label}})
      QVERIFY2(contrastRatio(colour, ground) >= TextContrast,
               qPrintable(describe(what, colour, ground)));
    for (const auto& [what, colour] : {std::pair{"initial", colours.initial},
                                       {"selected", colours.selected},
                                       {"found", colours.found},
                                       {"run", colours.run}})
      QVERIFY2(contrastRatio(colour, ground) >= LineContrast,
               qPrintable(describe(what, colour, ground)));
    for (const auto& [what, mark] :
         {std::pair{"run", colours.run}, {"selected", colours.selected}}) {
      const QColor fill = blended(colours.markFill(mark, 110), ground);
      QVERIFY2(contrastRatio(colours.state, fill) >= TextContrast,
               qPrintable(describe(what, colours.state, fill)));
      QVERIFY2(contrastRatio(colours.label, fill) >= TextContrast,
               qPrintable(describe(what, colours.label, fill)));
      // Faint at worst, never gone.
      QVERIFY2(colours.markFill(mark, 110).alpha() >= 40, qPrintable(what));
    }
    // The marks are told apart by their hues.
    QVERIFY(colours.label.red() > colours.label.green() + 60);
    QVERIFY(colours.run.green() > colours.run.red() + 60);
  }

  // The about box's links in the desktop's link colour, readable on the
  // box.
  void aboutLinks_data() { palettes_data(); }
  void aboutLinks() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(darkPalette());
    RecordingUrlOpener opener;
    FakeUserDialogs dialogs;
    AboutDialog about(opener, dialogs);
    for (const char* name : {"lbSite", "lbemail"}) {
      const auto* link = about.findChild<QLabel*>(QLatin1String(name));
      QVERIFY(link != nullptr);
      const QColor text = link->palette().color(QPalette::WindowText);
      const QColor ground = about.palette().color(QPalette::Window);
      QVERIFY2(contrastRatio(text, ground) >= TextContrast,
               qPrintable(describe(name, text, ground)));
      // Still a link's blue, not the plain text colour.
      QVERIFY2(text.blue() > text.red() + 40, qPrintable(text.name()));
    }
  }

  // The explanation's and the check's tables in the window: every cell's
  // text reads on the cell's ground, the light headers included.
  void htmlTables_data() { palettes_data(); }
  void htmlTables() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(darkPalette());
    const TextTable table{"", {{"", "A1", "A2"}, {"Z1", "2", "1"}}, 1};
    QTextBrowser view;
    view.setHtml(QString::fromStdString(htmlPage("t", toHtml(table))));
    const QPalette& palette = view.palette();
    QTextFrame* root = view.document()->rootFrame();
    QTextTable* shown = nullptr;
    for (auto it = root->begin(); shown == nullptr && !it.atEnd(); ++it)
      shown = qobject_cast<QTextTable*>(it.currentFrame());
    QVERIFY(shown != nullptr);
    for (int row = 0; row < shown->rows(); ++row)
      for (int column = 0; column < shown->columns(); ++column) {
        const QTextTableCell cell = shown->cellAt(row, column);
        const QBrush ground = cell.format().background();
        const QColor behind =
            ground.style() == Qt::NoBrush ? palette.color(QPalette::Base) : ground.color();
        const QBrush written = cell.firstCursorPosition().charFormat().foreground();
        const QColor text =
            written.style() == Qt::NoBrush ? palette.color(QPalette::Text) : written.color();
        QVERIFY2(contrastRatio(text, behind) >= TextContrast,
                 qPrintable(QStringLiteral("cell %1,%2: ").arg(row).arg(column) +
                            describe("text", text, behind)));
      }
  }

  // A faulty cell's tint and the symbols still to come in a run read with
  // the palette's text.
  void tintsAndPaleText_data() { palettes_data(); }
  void tintsAndPaleText() {
    QFETCH(bool, dark);
    if (dark) QApplication::setPalette(darkPalette());
    const QPalette palette = QApplication::palette();
    const QColor base = palette.color(QPalette::Base);

    GridModel grid;
    grid.setRowCount(1);
    grid.setColumnCount(1);
    grid.setCellCheck([](int, int, const QString&) { return QStringLiteral("не число"); });
    const QColor tint = grid.index(0, 0).data(Qt::BackgroundRole).value<QColor>();
    QVERIFY(tint.alpha() > 0);
    const QColor cell = blended(tint, base);
    QVERIFY2(contrastRatio(palette.color(QPalette::Text), cell) >= TextContrast,
             qPrintable(describe("cell text", palette.color(QPalette::Text), cell)));
    QVERIFY(cell.red() > cell.green());

    const QString word = markedWord({1, 2, 3}, 0, 1, palette);
    const QRegularExpression pale(QStringLiteral("<span style=\"color:(#[0-9a-f]{6})\">"));
    const QRegularExpressionMatch match = pale.match(word);
    QVERIFY2(match.hasMatch(), qPrintable(word));
    const QColor later(match.captured(1));
    const QColor ground = palette.color(QPalette::Window);
    QVERIFY2(contrastRatio(later, ground) >= TextContrast,
             qPrintable(describe("later symbol", later, ground)));
  }
};

QTEST_MAIN(PaletteContrastTest)
#include "palette_contrast_test.moc"
