// The synthesis page through the window: for each choice of encoding,
// flip-flop and reading of undefined transitions the tables show what the
// synthesis gives; the map outlines each product of the function chosen in
// its colour; the export writes a design and testbench Icarus Verilog runs
// (where it is installed); an encoding file with two equal codes is told,
// not taken; processing the tables again makes the synthesis again.
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "files/synthesis_setup.h"
#include "model/word.h"
#include "report/hdl_verilog.h"
#include "report/karnaugh_map.h"
#include "report/synthesis_report.h"
#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/window_test_base.h"
#include "ui/common/readable_colour.h"
#include "ui/synthesis/hdl_export_dialog.h"
#include "ui/synthesis/karnaugh_view.h"
#include "ui/synthesis/synthesis_page.h"

using namespace kviral;
using namespace kviral::test;

namespace {

// Three states, two inputs, three outputs; state 2 has nothing on input 2.
MealyAutomaton threeStates() {
  return makeMealy(3, {{{2, 1}, {3, 2}}, {{1, 3}, {0, 0}}, {{3, 1}, {1, 2}}});
}

// The cells of a table view, the header row first, as a TextTable holds
// them.
std::vector<std::vector<std::string>> shownRows(const QTableWidget& view) {
  std::vector<std::vector<std::string>> rows(1);
  for (int c = 0; c < view.columnCount(); ++c)
    rows[0].push_back(view.horizontalHeaderItem(c)->text().toStdString());
  for (int r = 0; r < view.rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < view.columnCount(); ++c)
      rows.back().push_back(view.item(r, c) != nullptr ? view.item(r, c)->text().toStdString()
                                                       : std::string());
  }
  return rows;
}

}  // namespace

class WindowSynthesisTest : public WindowTestBase {
  Q_OBJECT

 private:
  SynthesisPage& page() const { return m_rig->window->synthesisPage(); }

  void showPage() const {
    m_rig->find<QTabWidget>("pcPages")->setCurrentWidget(m_rig->find<QWidget>("tsSynthesis"));
    page().waitForSynthesis();
  }

  void choose(int encoding, int flipFlop, bool dontCare) const {
    auto* encodings = m_rig->find<QComboBox>("cbSynthEncoding");
    encodings->setCurrentIndex(encoding);
    emit encodings->activated(encoding);
    m_rig->find<QComboBox>("cbSynthFlipFlop")->setCurrentIndex(flipFlop);
    m_rig->find<QCheckBox>("chkSynthDontCare")->setChecked(dontCare);
    page().waitForSynthesis();
  }

 private slots:
  void tablesShowWhatTheSynthesisGives() {
    m_rig->enter(threeStates());
    showPage();
    const struct {
      int encoding;
      int flipFlop;
      bool dontCare;
      const char* encodingName;
      FlipFlop expected;
    } cases[] = {{0, 0, false, "binary", FlipFlop::D},
                 {1, 2, false, "gray", FlipFlop::JK},
                 {2, 1, true, "onehot", FlipFlop::T},
                 {3, 3, true, "johnson", FlipFlop::SR}};
    for (const auto& c : cases) {
      choose(c.encoding, c.flipFlop, c.dontCare);
      const SynthChoice chosen = page().choice();
      QCOMPARE(chosen.encoding, std::string(c.encodingName));
      QCOMPARE(chosen.flipFlop, c.expected);
      QCOMPARE(chosen.dontCare, c.dontCare);
      const Result<Synthesis> expected = synthesisOf(workspace(), AutomatonId::Mealy, chosen);
      QVERIFY(expected.ok());
      QVERIFY(page().synthesis().has_value());
      QCOMPARE(shownRows(*m_rig->find<QTableWidget>("twSynthEncoding")),
               encodingTable(*expected).rows);
      QCOMPARE(shownRows(*m_rig->find<QTableWidget>("twSynthExcitation")),
               excitationRowsTable(*expected).rows);
      QCOMPARE(shownRows(*m_rig->find<QTableWidget>("twSynthEquations")),
               equationsTable(*expected).rows);
      // The caption counts the products and literals of all equations.
      QCOMPARE(m_rig->find<QLabel>("lbSynthEquations")->text().toStdString(),
               equationsTable(*expected).caption);
      auto* functions = m_rig->find<QComboBox>("cbSynthFunction");
      QCOMPARE(static_cast<std::size_t>(functions->count()),
               expected->stateEquations.size() + expected->outputEquations.size());
      QVERIFY(m_rig->find<QPushButton>("bbSynthExport")->isEnabled());
    }
  }

  void mapOutlinesEveryProductInItsColour() {
    m_rig->enter(threeStates());
    showPage();
    choose(1, 2, false);
    QVERIFY(page().synthesis().has_value());
    const Synthesis& synthesis = *page().synthesis();
    auto* functions = m_rig->find<QComboBox>("cbSynthFunction");
    int groups = 0;
    for (int index = 0; index < functions->count(); ++index) {
      functions->setCurrentIndex(index);
      const std::size_t states = synthesis.stateEquations.size();
      const Equation& equation =
          static_cast<std::size_t>(index) < states
              ? synthesis.stateEquations[static_cast<std::size_t>(index)]
              : synthesis.outputEquations[static_cast<std::size_t>(index) - states];
      QCOMPARE(functions->currentText().toStdString(), equation.name);
      KarnaughView& view = page().mapView();
      QVERIFY(view.picture().has_value());
      const auto expected = mapPicture(equation, synthesis.table.inputWidth);
      QCOMPARE(view.picture()->cells, expected->cells);
      QCOMPARE(view.picture()->groups.size(), equation.cover.cubes.size());
      // Each outline is drawn in its group's colour, at its left edge.
      const QImage image = view.grab().toImage();
      for (std::size_t g = 0; g < view.picture()->groups.size(); ++g) {
        if (g > 0) QVERIFY(view.groupColour(g) != view.groupColour(g - 1));
        for (const MapRectangle& rectangle : view.picture()->groups[g].rectangles) {
          const QRectF outline = view.outline(g, rectangle);
          QVERIFY(view.rect().contains(outline.toRect()));
          const QPoint edge(qRound(outline.left()), qRound(outline.center().y()));
          bool found = false;
          for (int dx = -2; dx <= 2 && !found; ++dx) {
            const QColor pixel = image.pixelColor(edge + QPoint(dx, 0));
            const QColor colour = view.groupColour(g);
            found = std::abs(pixel.red() - colour.red()) < 40 &&
                    std::abs(pixel.green() - colour.green()) < 40 &&
                    std::abs(pixel.blue() - colour.blue()) < 40;
          }
          QVERIFY2(found, qPrintable(QString::fromStdString(equation.name)));
          ++groups;
        }
      }
    }
    QVERIFY(groups > 0);
  }

  // A function of more variables than a map takes has none, and the view
  // says why; with no synthesis it says nothing.
  void aWideFunctionHasNoMap() {
    MealyRows rows;
    for (int state = 1; state <= 8; ++state)
      rows.push_back({{static_cast<Number>(state % 8 + 1), 1}, {1, 2}});
    m_rig->enter(makeMealy(2, rows));
    showPage();
    choose(2, 0, false);  // one-hot: 8 state bits and 1 input bit
    QVERIFY(page().synthesis().has_value());
    QVERIFY(!page().mapView().picture());
    QVERIFY2(page().mapView().absentText().contains(QStringLiteral(" 9 ")),
             qPrintable(page().mapView().absentText()));
    choose(0, 0, false);  // binary: 3 and 1
    QVERIFY(page().mapView().picture().has_value());
    QVERIFY(page().mapView().absentText().isEmpty());
  }

  // Equations of more than ten variables come from the heuristic: their
  // rows stand out and say why; the proved ones do not.
  void equationsNotProvedMinimalStandOut() {
    MealyRows rows;
    for (int state = 1; state <= 12; ++state)
      rows.push_back({{static_cast<Number>(state % 12 + 1), 1}, {1, 2}});
    m_rig->enter(makeMealy(2, rows));
    showPage();
    choose(2, 0, false);  // one-hot: 12 state bits and 1 input bit
    QVERIFY(page().synthesis().has_value());
    QVERIFY(!page().synthesis()->isExact());
    auto* table = m_rig->find<QTableWidget>("twSynthEquations");
    int marked = 0;
    for (int row = 0; row < table->rowCount(); ++row) {
      const bool proved = table->item(row, 4)->text() == QStringLiteral("доказан");
      for (int column = 0; column < table->columnCount(); ++column) {
        QCOMPARE(table->item(row, column)->toolTip().isEmpty(), proved);
        QCOMPARE(table->item(row, column)->background().style() == Qt::NoBrush, proved);
      }
      marked += proved ? 0 : 1;
    }
    QVERIFY(marked > 0);
    QVERIFY(
        m_rig->find<QLabel>("lbSynthEquations")->text().contains(QStringLiteral("не для всех")));
  }

  // The export dialog keeps its captions whole, the message for a bad
  // module name too.
  void exportDialogLayoutHoldsItsMessage() {
    HdlExportDialog dialog(dialogs());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QLineEdit*>(QStringLiteral("edHdlModule"))->setText(QStringLiteral("2fsm"));
    dialog.findChild<QGroupBox*>(QStringLiteral("gbHdlTestbench"))->setChecked(true);
    QCoreApplication::processEvents();
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("lbHdlModuleError"))->isVisible());
    const QStringList problems = layoutProblems(dialog) + cutCaptions(dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  void exportWritesADesignIcarusVerilogRuns() {
    m_rig->enter(threeStates());
    showPage();
    choose(0, 2, false);
    QVERIFY(page().synthesis().has_value());
    const TestFolder folder;
    const QString design = QString::fromStdString((folder / "fsm.v").string());
    dialogs().savePaths << design;
    onNextModal([](QWidget& modal) {
      auto* dialog = qobject_cast<HdlExportDialog*>(&modal);
      if (dialog == nullptr) return;
      auto* ok = modal.findChild<QDialogButtonBox*>(QStringLiteral("bbxHdlExport"))
                     ->button(QDialogButtonBox::Ok);
      auto* module = modal.findChild<QLineEdit*>(QStringLiteral("edHdlModule"));
      module->setText(QStringLiteral("2fsm"));
      if (ok->isEnabled() || dialog->problem().isEmpty()) return;
      module->setText(QStringLiteral("fsm"));
      modal.findChild<QComboBox*>(QStringLiteral("cbHdlStyle"))->setCurrentIndex(1);
      modal.findChild<QGroupBox*>(QStringLiteral("gbHdlTestbench"))->setChecked(true);
      modal.findChild<QSpinBox*>(QStringLiteral("sbHdlWords"))->setValue(12);
      modal.findChild<QSpinBox*>(QStringLiteral("sbHdlSeed"))->setValue(7);
      if (ok->isEnabled()) ok->click();
    });
    QVERIFY(m_rig->trigger("bbSynthExport"));
    QVERIFY(dialogs().messages.isEmpty());
    QCOMPARE(dialogs().saveRequests.size(), 1);
    QCOMPARE(dialogs().saveRequests.first().fileName, QStringLiteral("fsm.v"));
    const std::string written = readBytes(folder / "fsm.v");
    QVERIFY(written.find("module fsm") != std::string::npos);
    QCOMPARE(written, verilogDesign(*page().synthesis(), {HdlStyle::Structural, "fsm"}));
    QVERIFY(std::filesystem::exists(folder / "fsm_tb.v"));
    if (!onPath("iverilog") || !onPath("vvp")) QSKIP("iverilog and vvp are needed to run it");
    QVERIFY(test::run(
        {"sh", "-c",
         "cd '" + folder->string() + "' && iverilog -g2005 -o sim fsm_tb.v fsm.v && vvp -n sim"},
        folder / "log.txt"));
    const std::string log = readBytes(folder / "log.txt");
    QVERIFY2(log.find("12 passed, 0 failed") != std::string::npos, log.c_str());
  }

  // The dialog takes a testbench from a suite only with a file, chosen
  // through the open dialog; the suite's cases reach the testbench, which
  // Icarus Verilog runs.
  void exportDialogTakesASuiteFile() {
    m_rig->enter(threeStates());
    showPage();
    QVERIFY(page().synthesis().has_value());
    const TestFolder folder;
    // Two words and what the automaton answers, one symbol a digit.
    std::string suite;
    for (const std::vector<int>& word : {std::vector<int>{1, 2, 1}, std::vector<int>{2, 1, 1, 2}}) {
      std::string input;
      std::string expected;
      for (int symbol : word) input += std::to_string(symbol);
      for (Number output : answer(threeStates(), word))
        expected += output == 0 ? "-" : std::to_string(output);
      suite += input + " " + expected + "\n";
    }
    writeBytes(folder / "suite.txt", suite);
    HdlExportDialog dialog(dialogs());
    auto* ok = dialog.findChild<QDialogButtonBox*>(QStringLiteral("bbxHdlExport"))
                   ->button(QDialogButtonBox::Ok);
    QVERIFY(ok->isEnabled());
    dialog.findChild<QGroupBox*>(QStringLiteral("gbHdlTestbench"))->setChecked(true);
    dialog.findChild<QRadioButton*>(QStringLiteral("rbHdlSuite"))->setChecked(true);
    QVERIFY(!ok->isEnabled());
    QCOMPARE(dialog.problem(), QStringLiteral("Выберите файл набора тестов"));
    dialogs().openPaths << QString::fromStdString((folder / "suite.txt").string());
    dialog.findChild<QPushButton*>(QStringLiteral("bbHdlSuiteBrowse"))->click();
    QVERIFY(ok->isEnabled());
    const HdlExport request = dialog.choice();
    QCOMPARE(request.testbench, TestbenchSource::Suite);
    QCOMPARE(request.suite, folder / "suite.txt");
    QCOMPARE(request.options.module, std::string("automaton"));

    dialogs().savePaths << QString::fromStdString((folder / "design.v").string());
    page().exportHdl(request);
    QVERIFY(dialogs().messages.isEmpty());
    QVERIFY(std::filesystem::exists(folder / "design.v"));
    QVERIFY(std::filesystem::exists(folder / "design_tb.v"));
    if (!onPath("iverilog") || !onPath("vvp")) QSKIP("iverilog and vvp are needed to run it");
    QVERIFY(test::run({"sh", "-c",
                       "cd '" + folder->string() +
                           "' && iverilog -g2005 -o sim design_tb.v design.v && vvp -n sim"},
                      folder / "log.txt"));
    const std::string log = readBytes(folder / "log.txt");
    QVERIFY2(log.find("2 passed, 0 failed") != std::string::npos, log.c_str());
  }

  // On a light base and a dark one the outlines stand out as lines must,
  // in colours of their own.
  void outlinesStandOutOnAnyBase() {
    for (const QColor& base : {QColor(Qt::white), QColor(30, 30, 30), QColor(Qt::black)}) {
      KarnaughView view;
      QPalette palette = view.palette();
      palette.setColor(QPalette::Base, base);
      view.setPalette(palette);
      for (std::size_t g = 0; g < 8; ++g) {
        const QColor colour = view.groupColour(g);
        QVERIFY2(contrastRatio(colour, base) >= LineContrast - 0.01,
                 qPrintable(colour.name() + QLatin1Char(' ') + base.name()));
        if (g > 0) QVERIFY(colour != view.groupColour(g - 1));
      }
    }
  }

  void exportOfAMissingSuiteIsToldInABox() {
    m_rig->enter(threeStates());
    showPage();
    const TestFolder folder;
    dialogs().savePaths << QString::fromStdString((folder / "fsm.vhd").string());
    HdlExport request;
    request.language = HdlLanguage::Vhdl;
    request.testbench = TestbenchSource::Suite;
    request.suite = folder / "missing.txt";
    page().exportHdl(request);
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Error);
    QVERIFY(dialogs().messages.first().text.contains(QStringLiteral("missing.txt")));
    QVERIFY(!std::filesystem::exists(folder / "fsm.vhd"));
  }

  void encodingFileWithAClashIsToldNotTaken() {
    m_rig->enter(threeStates());
    showPage();
    const TestFolder folder;
    writeBytes(folder / "clash.txt", "01\n10\n01\n");
    writeBytes(folder / "good.txt", "00\n01\n11\n");
    auto* encodings = m_rig->find<QComboBox>("cbSynthEncoding");
    const int fromFile = encodings->count() - 1;
    dialogs().openPaths << QString::fromStdString((folder / "clash.txt").string());
    choose(fromFile, 0, false);
    QVERIFY(!page().synthesis());
    auto* status = m_rig->find<QLabel>("lbSynthStatus");
    QVERIFY2(status->text().contains(QStringLiteral("Не удалось загрузить кодирование")),
             qPrintable(status->text()));
    QVERIFY(status->text().contains(QStringLiteral("clash.txt")));
    QCOMPARE(m_rig->find<QTableWidget>("twSynthEquations")->rowCount(), 0);
    QVERIFY(!m_rig->find<QPushButton>("bbSynthExport")->isEnabled());
    QVERIFY(!page().mapView().picture());

    // A good file in its place is taken; cancelling the next dialog keeps it.
    dialogs().openPaths << QString::fromStdString((folder / "good.txt").string());
    choose(encodings->count() - 1, 0, false);
    QVERIFY(page().synthesis().has_value());
    QCOMPARE(page().synthesis()->table.encoding.codes, (std::vector<std::uint64_t>{0, 1, 3}));
    const int chosen = encodings->currentIndex();
    choose(encodings->count() - 1, 0, false);
    QCOMPARE(encodings->currentIndex(), chosen);
    QVERIFY(page().synthesis().has_value());
  }

  void processingAgainMakesTheSynthesisAgain() {
    m_rig->enter(threeStates());
    showPage();
    QVERIFY(page().synthesis().has_value());
    const std::size_t rows = page().synthesis()->table.rows.size();
    m_rig->enter(makeMealy(2, {{{2, 1}}, {{1, 2}}}));
    page().waitForSynthesis();
    QVERIFY(page().synthesis().has_value());
    QVERIFY(page().synthesis()->table.rows.size() != rows);
    QCOMPARE(page().synthesis()->table.rows.size(), std::size_t{2});
    // An automaton not built says so.
    m_rig->find<QComboBox>("cbSynthAutomaton")->setCurrentIndex(1);
    page().waitForSynthesis();
    if (!workspace().isBuilt(AutomatonId::Moore)) {
      QVERIFY(!page().synthesis());
      QVERIFY(m_rig->find<QLabel>("lbSynthStatus")->text().contains(QStringLiteral("не построен")));
    } else {
      QVERIFY(page().synthesis().has_value());
      QCOMPARE(page().synthesis()->table.kind, AutomatonKind::Moore);
    }
  }
};

QTEST_MAIN(WindowSynthesisTest)
#include "window_synthesis_test.moc"
