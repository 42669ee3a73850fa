// The graph commands of the window. With the real renderer (Graphviz dot):
// the tab switch, "being built" and then the graph, the full-screen view,
// a missing renderer, a read-only program folder, two windows side by side,
// and "Сохранить рисунок..." in every format. With a fake one: failures
// that end in the error box. The wait cursor is always taken back.
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSvgRenderer>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <random>

#include "files/automaton_file.h"
#include "graphs/dot_writer.h"
#include "graphs/graph_model.h"
#include "graphs/renderer.h"
#include "graphs/tikz_picture.h"
#include "tests/ui/override_cursors.h"
#include "tests/ui/window_test_base.h"
#include "ui/graph/full_screen_graph_window.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_export.h"
#include "ui/graph/graph_painter.h"
#include "ui/graph/graph_view.h"
#include "ui/grid/string_grid.h"
#include "ui/window/graph_picture_saver.h"

using namespace kviral;
using namespace kviral::test;

Q_DECLARE_METATYPE(kviral::AutomatonId)

namespace {

// dot may take a while on a loaded machine.
constexpr int RenderTimeout = 60000;

QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

MealyAutomaton sampleMealy() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{3, 1}, {1, 2}}, {{2, 1}, {1, 2}}});
}

}  // namespace

class WindowGraphsTest : public WindowTestBase {
  Q_OBJECT

 public:
  WindowGraphsTest() : WindowTestBase(Drawing::WithDot) {}

 private:
  GraphCanvas* view() const { return m_rig->find<GraphCanvas>("scrbxImage"); }
  GraphView& graphView() const { return m_rig->window->graphView(); }
  QString page() const { return m_rig->find<QTabWidget>("pcPages")->currentWidget()->objectName(); }
  void showPage(const char* name) const {
    m_rig->find<QTabWidget>("pcPages")->setCurrentWidget(m_rig->find<QWidget>(name));
  }

  // The window again, drawing through a fake renderer.
  void useFakeRenderer() {
    openWindow(Drawing::Fake);
    m_rig->enter(sampleMealy());
  }

  // The view says text and shows no graph.
  void expectNoGraph(const char* text) {
    QCOMPARE(view()->message(), QString::fromUtf8(text));
    QVERIFY(!view()->hasDrawing());
  }

  // The model of the graph in view; empty without one.
  GraphModel shownModel() const {
    const std::shared_ptr<const GraphPainter> drawing = graphView().drawing();
    return drawing ? drawing->drawing().model : GraphModel{};
  }
  // A point of the viewport off every state: a click there is the canvas's.
  QPoint offTheStates() const { return QPoint(2, 2); }

  // Runs a graph command and waits until its request has ended: true when
  // the graph is in view.
  static bool runGraph(WindowRig& rig, const char* command) {
    QSignalSpy done(&rig.window->graphView(), &GraphView::shown);
    QSignalSpy failed(&rig.window->graphView(), &GraphView::failed);
    if (!rig.trigger(command)) return false;
    return QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, RenderTimeout) &&
           !done.isEmpty();
  }
  bool runGraph(const char* command) { return runGraph(*m_rig, command); }

 private slots:
  void initTestCase() {
    QVERIFY2(!findRenderer(QString()).isEmpty(), "Graphviz dot is needed on the search path");
  }
  void init() {
    WindowTestBase::init();
    m_rig->enter(sampleMealy());
  }
  void cleanup() {
    WindowTestBase::cleanup();
    QCOMPARE(overrideCursorDepth(), 0);
  }

  void graphCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("fromPage");
    QTest::addColumn<AutomatonId>("id");
    QTest::newRow("Mealy button") << "bbMealyGraph"
                                  << "tsGraphs" << AutomatonId::Mealy;
    QTest::newRow("Mealy item") << "miMealyGraph"
                                << "tsAutomatons" << AutomatonId::Mealy;
    QTest::newRow("Moore button") << "bbMooreGraph"
                                  << "tsGraphs" << AutomatonId::Moore;
    QTest::newRow("Moore item") << "miMooreGraph"
                                << "tsMinAutomatons" << AutomatonId::Moore;
    QTest::newRow("min Mealy button") << "bbMinMealyGraph"
                                      << "tsGraphs" << AutomatonId::MinMealy;
    QTest::newRow("min Mealy item") << "miMinMealyGraph"
                                    << "tsAutomatons" << AutomatonId::MinMealy;
    QTest::newRow("min Moore button") << "bbMinMooreGraph"
                                      << "tsGraphs" << AutomatonId::MinMoore;
    QTest::newRow("min Moore item") << "miMinMooreGraph"
                                    << "tsMinAutomatons" << AutomatonId::MinMoore;
  }
  void graphCommand() {
    QFETCH(QString, command);
    QFETCH(QString, fromPage);
    QFETCH(AutomatonId, id);
    showPage(qPrintable(fromPage));
    expectNoGraph(GraphView::EmptyText);  // nothing before the first graph
    QVERIFY(!m_rig->find<QPushButton>("bbSaveGraphPicture")->isEnabled());
    QSignalSpy done(&graphView(), &GraphView::shown);
    QVERIFY(m_rig->trigger(qPrintable(command)));

    // At once: the tab, the name, "being built", the wait cursor; the
    // window goes on.
    QCOMPARE(page(), QStringLiteral("tsGraphs"));
    QCOMPARE(m_rig->window->graphName(), qt(infoOf(id).title));
    expectNoGraph(GraphView::RenderingText);
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, RenderTimeout);
    QCOMPARE(graphView().description(), graphText(m_rig->window->workspace(), id));
    // The window's own drawing: merged labels, every state and edge placed.
    const GraphModel expected = graphModel(m_rig->window->workspace(), id, LabelStyle::Merged);
    QCOMPARE(shownModel().states, expected.states);
    QCOMPARE(shownModel().edges.size(), expected.edges.size());
    const GraphDrawing& drawing = graphView().drawing()->drawing();
    for (const DrawnEdge& edge : drawing.edges) QVERIFY(edge.path.size() >= 4);
    QVERIFY(drawing.width > 0 && drawing.height > 0);
    QVERIFY(view()->isFitted());
    QVERIFY(view()->message().isEmpty());
    QVERIFY(m_rig->find<QPushButton>("bbSaveGraphPicture")->isEnabled());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(m_rig->dialogs.messages.isEmpty());
    // Nothing is written beside the program.
    QCOMPARE(entries(m_rig->folder.path()), QStringList());
  }

  // Two commands in a row: the newer one's graph is the one shown, and the
  // older one never reaches the view.
  void newerCommandWins() {
    QSignalSpy done(&graphView(), &GraphView::shown);
    QSignalSpy failed(&graphView(), &GraphView::failed);
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QVERIFY(m_rig->trigger("miMinMooreGraph"));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, RenderTimeout);
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Минимизированный автомат Мура"));
    QCOMPARE(graphView().description(),
             graphText(m_rig->window->workspace(), AutomatonId::MinMoore));
    QCOMPARE(
        shownModel().states,
        graphModel(m_rig->window->workspace(), AutomatonId::MinMoore, LabelStyle::Merged).states);
    QTest::qWait(100);
    QCOMPARE(done.size(), 1);
    QVERIFY(failed.isEmpty());
  }

  // The full-screen window, opened by a click on the graph, covers the
  // screen, shows what the tab shows under a caption naming the graph, and
  // closes on a click.
  void fullScreen() {
    showPage("tsGraphs");
    struct Seen {
      QString caption;
      std::shared_ptr<const GraphPainter> drawing;
      QString message;
      bool fullScreen = false;
      bool closedByClick = false;
    };
    const auto open = [this] {
      Seen seen;
      onNextModal([&seen](QWidget& modal) {
        seen.caption = modal.windowTitle();
        seen.fullScreen = modal.windowState().testFlag(Qt::WindowFullScreen);
        if (const auto* full = qobject_cast<FullScreenGraphWindow*>(&modal)) {
          seen.drawing = full->drawing();
          seen.message = full->canvas().message();
          QWidget* viewport = full->canvas().viewport();
          QTest::mouseClick(viewport, Qt::LeftButton, {}, viewport->rect().center());
        }
        seen.closedByClick = !modal.isVisible();
      });
      QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, offTheStates());
      return seen;
    };

    Seen seen = open();
    QCOMPARE(seen.caption, QStringLiteral("Граф -  (полный экран)"));  // no graph yet
    QCOMPARE(seen.drawing, nullptr);
    QCOMPARE(seen.message, QString::fromUtf8(GraphView::EmptyText));
    QVERIFY(seen.fullScreen);
    QVERIFY(seen.closedByClick);

    QVERIFY(runGraph("miMinMooreGraph"));
    seen = open();
    QCOMPARE(seen.caption, QStringLiteral("Граф - Минимизированный автомат Мура (полный экран)"));
    QVERIFY(seen.drawing != nullptr);
    QCOMPARE(seen.drawing, view()->drawing());
    QVERIFY(seen.closedByClick);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Without dot anywhere, the error box carries the renderer's text and the
  // view says the graph could not be drawn, never showing the one before.
  void rendererMissing() {
    QVERIFY(runGraph("miMealyGraph"));

    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    qputenv("PATH", QFile::encodeName(empty.path()));
    // What the renderer itself says without dot.
    DotRenderer alone(m_rig->programDir());
    const Result<void> expected = alone.renderAndWait(
        renderRequest("digraph g{\r\n}\r\n",
                      QFile::encodeName(empty.path() + "/x.svg").toStdString(), FileFormat::Svg));
    QVERIFY(!expected);

    QVERIFY(!runGraph("miMooreGraph"));
    expectErrorBox(qt(expected.error().message) + QLatin1Char('.'));
    expectNoGraph(GraphView::FailedText);
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Автомат Мура"));
    QVERIFY(!m_rig->find<QPushButton>("bbSaveGraphPicture")->isEnabled());
  }

  // Any renderer failure: its own text in the error box, a full stop added
  // only where the text has none, and the view says so.
  void rendererFails_data() {
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("boxText");
    QTest::newRow("no full stop") << "Сбой построения"
                                  << "Сбой построения.";
    QTest::newRow("full stop") << "Сбой построения."
                               << "Сбой построения.";
  }
  void rendererFails() {
    QFETCH(QString, error);
    QFETCH(QString, boxText);
    useFakeRenderer();
    QVERIFY(m_rig->trigger("miMinMealyGraph"));
    QCOMPARE(m_renderer->requests.size(), std::size_t(1));
    QCOMPARE(m_renderer->requests[0].request.description,
             layoutText(graphModel(m_rig->window->workspace(), AutomatonId::MinMealy,
                                   LabelStyle::Merged)));
    QCOMPARE(m_renderer->requests[0].picture(), graphView().layoutFile());
    m_renderer->requests[0].done(renderFailure(error));
    expectErrorBox(boxText);
    expectNoGraph(GraphView::FailedText);
  }

  // A graph goes with the automaton it was drawn from: after a load, an edit
  // processed, a count changed or the tables cleared the view says there is
  // no graph and nothing can save the old picture. The same tables
  // processed again draw the same graph, which stays.
  void staleGraphGoes_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("stays");
    QTest::newRow("load") << "load" << false;
    QTest::newRow("edit and process") << "edit" << false;
    QTest::newRow("count change") << "count" << false;
    QTest::newRow("clear") << "clear" << false;
    QTest::newRow("process unchanged") << "process" << true;
  }
  void staleGraphGoes() {
    QFETCH(QString, change);
    QFETCH(bool, stays);
    useFakeRenderer();
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QVERIFY(m_renderer->requests.back().writeLayout());
    m_renderer->requests.back().done({});
    QCOMPARE(graphView().state(), GraphView::State::Shown);

    showPage("tsAutomatons");
    if (change == QLatin1String("load")) {
      m_rig->enter(makeMealy(1, {{{1, 1}}}));
    } else if (change == QLatin1String("edit")) {
      m_rig->find<StringGrid>("sgMealyStates")->setCell(1, 1, QStringLiteral("1"));
      QVERIFY(m_rig->trigger("miProcessAutomatons"));
    } else if (change == QLatin1String("count")) {
      m_rig->find<QSpinBox>("seMealyOutCount")->setValue(5);
    } else if (change == QLatin1String("clear")) {
      QVERIFY(m_rig->trigger("bbClearMealy"));
    } else {
      QVERIFY(m_rig->trigger("miProcessAutomatons"));
    }
    m_rig->dialogs.messages.clear();
    showPage("tsGraphs");
    QCOMPARE(graphView().state() == GraphView::State::Shown, stays);
    QCOMPARE(m_rig->find<QPushButton>("bbSaveGraphPicture")->isEnabled(), stays);
    if (!stays) expectNoGraph(GraphView::EmptyText);
  }

  // An automaton the last run could not build is not drawn; a graph still
  // being drawn is dropped and its renderer stopped.
  void notBuiltStopsTheGraphInFlight() {
    useFakeRenderer();
    QVERIFY(m_rig->trigger("miMealyGraph"));
    // Its Moore form needs more states than fit.
    Result<AnyAutomaton> ring =
        loadAutomatonFile(KVIRAL_TEST_DATA "/files/ring128_distinct.mla", Workspace::atStart());
    QVERIFY(ring.ok());
    m_rig->enter(std::move(ring).value());
    QVERIFY(!m_rig->window->workspace().isBuilt(AutomatonId::MinMoore));
    m_rig->dialogs.messages.clear();
    QVERIFY(m_rig->trigger("miMinMooreGraph"));
    QCOMPARE(m_renderer->requests.size(), std::size_t(1));
    QCOMPARE(m_renderer->cancels, 1);
    expectNoGraph(GraphView::EmptyText);
    QVERIFY(m_renderer->requests[0].writeLayout());
    m_renderer->requests[0].done({});
    expectNoGraph(GraphView::EmptyText);
  }

  // Installed, the program's folder is read-only: graphs are drawn all the
  // same, and nothing is written there.
  void readOnlyProgramFolderStillDraws() {
    QVERIFY(QFile::setPermissions(m_rig->folder.path(), QFile::ReadOwner | QFile::ExeOwner |
                                                            QFile::ReadGroup | QFile::ExeGroup |
                                                            QFile::ReadOther | QFile::ExeOther));
    const auto writable = qScopeGuard([this] {
      QFile::setPermissions(m_rig->folder.path(),
                            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    QVERIFY(runGraph("miMealyGraph"));
    QVERIFY(view()->hasDrawing());
    QCOMPARE(entries(m_rig->folder.path()), QStringList());
  }

  // Two windows in one process draw into folders of their own: neither
  // ever shows the other's graph.
  void twoWindowsNeverShareFiles() {
    WindowRig other;
    other.enter(makeMoore(2, {1, 2}, {{2}, {1}}));
    QVERIFY(runGraph("miMealyGraph"));
    QVERIFY(runGraph(other, "miMooreGraph"));
    GraphView& otherView = other.window->graphView();
    QVERIFY(graphView().folder() != otherView.folder());
    QVERIFY(QFileInfo(graphView().folder()).isDir());
    QVERIFY(QFileInfo(otherView.folder()).isDir());
    QCOMPARE(shownModel().kind, AutomatonKind::Mealy);
    const std::shared_ptr<const GraphPainter> otherDrawing = otherView.drawing();
    QVERIFY(otherDrawing != nullptr);
    QCOMPARE(otherDrawing->drawing().model.kind, AutomatonKind::Moore);
    const QString otherFolder = otherView.folder();
    other.window.reset();
    QVERIFY(!QFileInfo::exists(otherFolder));  // removed with its window
    QVERIFY(QFileInfo(graphView().folder()).isDir());
  }

  // "Сохранить рисунок..." writes the format of a known extension typed,
  // else that of the filter chosen; a name without an extension gets the
  // filter's. format: the filter of the format written.
  void savePicture_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("written");
    QTest::addColumn<int>("format");
    QTest::newRow("SVG") << 0 << "graph"
                         << "graph.svg" << 0;
    QTest::newRow("PNG") << 1 << "graph.png"
                         << "graph.png" << 1;
    QTest::newRow("PDF") << 2 << "graph"
                         << "graph.pdf" << 2;
    QTest::newRow("JPEG") << 3 << "graph.jpeg"
                          << "graph.jpeg" << 3;
    QTest::newRow("TikZ") << 4 << "graph"
                          << "graph.tex" << 4;
    QTest::newRow("DOT") << 5 << "graph"
                         << "graph.dot" << 5;
    QTest::newRow("PNG typed, SVG filter") << 0 << "g.png"
                                           << "g.png" << 1;
    QTest::newRow("JPG typed, DOT filter") << 5 << "g.JPG"
                                           << "g.JPG" << 3;
    QTest::newRow("DOT typed, PDF filter") << 2 << "g.dot"
                                           << "g.dot" << 5;
    QTest::newRow("unknown extension, PNG filter") << 1 << "g.xyz"
                                                   << "g.xyz" << 1;
  }
  void savePicture() {
    QFETCH(int, filter);
    QFETCH(QString, name);
    QFETCH(QString, written);
    QFETCH(int, format);
    QVERIFY(runGraph("miMinMealyGraph"));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    m_rig->dialogs.savePaths << folder.filePath(name);
    m_rig->dialogs.saveFilters << filter;
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));

    QCOMPARE(m_rig->dialogs.saveRequests.size(), 1);
    const FileDialogRequest& request = m_rig->dialogs.saveRequests.first();
    QCOMPARE(request.title, QStringLiteral("Сохранить рисунок..."));
    QCOMPARE(request.filters, GraphPictureSaver::filters());
    QCOMPARE(request.fileName, QStringLiteral("min-mealy.svg"));
    QVERIFY(m_rig->dialogs.messages.isEmpty());
    QCOMPARE(entries(folder.path()), QStringList{written});

    const QString path = folder.filePath(written);
    const QByteArray bytes = readAll(path);
    const GraphDrawing& drawing = graphView().drawing()->drawing();
    // What the graph covers, its labels included.
    const double width = graphView().drawing()->bounds().width() + 2 * ExportMargin;
    // Only the raster pictures ask for a resolution.
    QCOMPARE(m_rig->dialogs.numberRequests.size(), format == 1 || format == 3 ? 1 : 0);
    switch (format) {
      case 0: {
        QSvgRenderer svg(bytes);
        QVERIFY(svg.isValid());
        QVERIFY(std::abs(svg.viewBoxF().width() - width) < 1);
        break;
      }
      case 1:
      case 3: {
        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray(format == 1 ? "png" : "jpeg"));
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // At the resolution offered, 300 pixels an inch of 72 points.
        QCOMPARE(m_rig->dialogs.numberRequests[0].value, 300);
        QVERIFY(std::abs(image.width() - width * 300 / 72) <= 1);
        break;
      }
      case 2:
        QVERIFY(bytes.startsWith("%PDF-"));
        QVERIFY(bytes.trimmed().endsWith("%%EOF"));
        break;
      case 4:
        QCOMPARE(bytes.toStdString(), tikzText(drawing));
        break;
      default:
        QCOMPARE(bytes.toStdString(), graphText(m_rig->window->workspace(), AutomatonId::MinMealy));
    }

    // The next dialog offers the filter and folder used last.
    m_rig->dialogs.savePaths << QString();
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));
    QCOMPARE(m_rig->dialogs.saveRequests.last().selectedFilter, filter);
    QCOMPARE(m_rig->dialogs.saveRequests.last().directory, folder.path());
  }

  void saveAsksBeforeReplacingTheNameItCompletes() {
    QVERIFY(runGraph("miMealyGraph"));
    QTemporaryDir folder;
    const QString existing = folder.filePath("graph.png");
    QFile file(existing);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    m_rig->dialogs.yesNoAnswer = MessageAnswer::No;
    m_rig->dialogs.savePaths << folder.filePath("graph");
    m_rig->dialogs.saveFilters << 1;
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    QCOMPARE(m_rig->dialogs.messages[0].text,
             QStringLiteral("Файл \"graph.png\" уже существует. Заменить его?"));
    QCOMPARE(readAll(existing), QByteArray("kept"));

    m_rig->dialogs.yesNoAnswer = MessageAnswer::Yes;
    m_rig->dialogs.savePaths << folder.filePath("graph");
    m_rig->dialogs.saveFilters << 1;
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));
    QVERIFY(readAll(existing).startsWith("\x89PNG"));
  }

  void saveFailsIntoTheErrorBoxAndCancelWritesNothing() {
    QVERIFY(runGraph("miMealyGraph"));
    QTemporaryDir folder;
    m_rig->dialogs.savePaths << QString();  // cancelled
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));
    QVERIFY(m_rig->dialogs.messages.isEmpty());
    QCOMPARE(entries(folder.path()), QStringList());

    const QString missing = folder.filePath("missing/graph.svg");
    m_rig->dialogs.savePaths << missing;
    QVERIFY(m_rig->trigger("bbSaveGraphPicture"));
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    QVERIFY2(m_rig->dialogs.messages[0].text.startsWith(
                 QStringLiteral("Не удалось сохранить файл \"%1\": ").arg(missing)),
             qPrintable(m_rig->dialogs.messages[0].text));
    QCOMPARE(m_rig->dialogs.messages[0].icon, MessageIcon::Error);
  }

  // A 57-state protocol model, beyond the old limit of 33: opened as from
  // the command line, its four automata shown, each graph drawn by the real
  // dot and all four saved.
  void largeModelOpensDrawsAndSaves() {
    const QString model = QStringLiteral(KVIRAL_TEST_DATA "/files/protocol57.mla");
    m_rig->window->openFiles({model});
    const Workspace& work = m_rig->window->workspace();
    QCOMPARE(work.mealy.counts(), (Counts{57, 8, 6}));
    QCOMPARE(work.moore.stateCount(), 192);
    QCOMPARE(work.minMealy.stateCount(), 49);
    QCOMPARE(work.minMoore.stateCount(), 183);
    QCOMPARE(m_rig->find<StringGrid>("sgMooreStates")->gridColumnCount(), 193);
    QCOMPARE(m_rig->find<StringGrid>("sgMinMooreStates")->cell(183, 1), QStringLiteral("A183"));
    QCOMPARE(m_rig->gridMismatches(), QStringList());

    for (const char* command :
         {"miMealyGraph", "miMooreGraph", "miMinMealyGraph", "miMinMooreGraph"})
      QVERIFY2(runGraph(command), command);
    QVERIFY(view()->hasDrawing());

    QTemporaryDir folder;
    for (const char* name : {"mealy.mla", "min-mealy.mla", "moore.mra", "min-moore.mra"})
      m_rig->dialogs.savePaths << folder.filePath(name);
    m_rig->dialogs.messages.clear();
    QVERIFY(m_rig->trigger("miSaveAllAutomatons"));
    QCOMPARE(readAll(folder.filePath("mealy.mla")), readAll(model));
    for (const char* name : {"min-mealy.mla", "moore.mra", "min-moore.mra"}) {
      const Result<AnyAutomaton> saved =
          loadAutomatonFile(folder.filePath(name).toStdString(), work);
      QVERIFY2(saved.ok(), name);
    }
    QCOMPARE(std::get<MooreAutomaton>(
                 *loadAutomatonFile(folder.filePath("moore.mra").toStdString(), work)),
             work.moore);
  }

  // The largest graphs, 255 states by 255 inputs, of either kind, appear:
  // laid out by force with their labels at the tails, and drawn.
  void largestGraphsAppear_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("Mealy") << "miMealyGraph";
    QTest::newRow("Moore") << "miMooreGraph";
  }
  void largestGraphsAppear() {
    QFETCH(QString, command);
    // Every state entered with one output only, its own number: the Moore
    // form has as many states.
    std::mt19937 rng(255);
    MealyAutomaton mealy;
    QVERIFY(mealy.resize({MaxTableSize, MaxTableSize, MaxTableSize}));
    for (int state = 1; state <= MaxTableSize; ++state)
      for (int input = 1; input <= MaxTableSize; ++input) {
        const int next = uniform(rng, 1, MaxTableSize);
        QVERIFY(mealy.setCell(state, input, next, next));
      }
    m_rig->enter(std::move(mealy));
    QCOMPARE(m_rig->window->workspace().moore.stateCount(), MaxTableSize);
    QVERIFY(runGraph(qPrintable(command)));
    const GraphDrawing& drawing = graphView().drawing()->drawing();
    QCOMPARE(drawing.states.size(), std::size_t(MaxTableSize));
    QVERIFY(drawing.edges.size() > 30000);
    for (const DrawnEdge& edge : drawing.edges) QVERIFY(edge.label.has_value());
    QVERIFY(view()->isFitted());
    QVERIFY(!view()->viewport()->grab().isNull());
  }

  // The full-screen window's context menu saves the same way.
  void saveFromFullScreen() {
    QVERIFY(runGraph("miMooreGraph"));
    QTemporaryDir folder;
    m_rig->dialogs.savePaths << folder.filePath("moore.svg");
    bool saved = false;
    onNextModal([&saved](QWidget& modal) {
      auto* full = qobject_cast<FullScreenGraphWindow*>(&modal);
      if (full == nullptr) return;
      full->canvas().findChild<QAction*>("miSaveGraphPicture")->trigger();
      saved = true;
    });
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, {}, offTheStates());
    QVERIFY(saved);
    QCOMPARE(m_rig->dialogs.saveRequests.size(), 1);
    QCOMPARE(m_rig->dialogs.saveRequests[0].fileName, QStringLiteral("moore.svg"));
    QVERIFY(QSvgRenderer(readAll(folder.filePath("moore.svg"))).isValid());
  }
};

QTEST_MAIN(WindowGraphsTest)
#include "window_graphs_test.moc"
