// The four graph commands: with the real renderer (Graphviz dot) the tab
// switch, the description, the placeholder and then the picture, the
// full-screen view and a missing renderer; with a fake one the failures
// that end in the error box. The wait cursor is always taken back.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "files/text_file.h"
#include "graphs/dot_writer.h"
#include "graphs/renderer.h"
#include "tests/ui/fake_renderer.h"
#include "tests/ui/override_cursors.h"
#include "tests/ui/window_rig.h"
#include "ui/dialogs/full_screen_graph_window.h"
#include "ui/file_commands.h"
#include "ui/graph_view.h"

using namespace kviral;
using namespace kviral::test;

Q_DECLARE_METATYPE(kviral::AutomatonId)

namespace {

// dot may take a while on a loaded machine.
constexpr int RenderTimeout = 60000;

QString readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
  return QString::fromLatin1(file.readAll());
}

bool sameImage(const QImage& left, const QImage& right) {
  return !left.isNull() &&
         left.convertToFormat(QImage::Format_RGB32) == right.convertToFormat(QImage::Format_RGB32);
}

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

MealyAutomaton sampleMealy() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{3, 1}, {1, 2}}, {{2, 1}, {1, 2}}});
}

}  // namespace

class WindowGraphsTest : public QObject {
  Q_OBJECT

 private:
  QImage m_placeholder;
  std::unique_ptr<FakeRenderer> m_renderer;
  std::unique_ptr<WindowRig> m_rig;

  QLabel* view() const { return m_rig->find<QLabel>("imgGraph"); }
  QImage shown() const { return view()->pixmap().toImage(); }
  QString page() const { return m_rig->find<QTabWidget>("pcPages")->currentWidget()->objectName(); }
  void showPage(const char* name) const {
    m_rig->find<QTabWidget>("pcPages")->setCurrentWidget(m_rig->find<QWidget>(name));
  }

  // The window again, drawing through a fake renderer.
  void useFakeRenderer() {
    m_rig.reset();
    m_renderer = std::make_unique<FakeRenderer>();
    m_rig = std::make_unique<WindowRig>(m_renderer.get());
    m_rig->enter(sampleMealy());
  }

  void expectErrorBox(const QString& text) {
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    const ShownMessage& box = m_rig->dialogs.messages.first();
    QCOMPARE(box.title, QStringLiteral("КВИРАЛ"));
    QCOMPARE(box.text, text);
    QCOMPARE(box.icon, MessageIcon::Error);
    QCOMPARE(box.buttons, MessageButtons::Ok);
  }

  // Runs a graph command and waits until its request has ended: true when
  // the graph is in view.
  bool runGraph(const char* command) {
    QSignalSpy done(&m_rig->window->graphView(), &GraphView::shown);
    QSignalSpy failed(&m_rig->window->graphView(), &GraphView::failed);
    if (!m_rig->trigger(command)) return false;
    return QTest::qWaitFor([&] { return !done.isEmpty() || !failed.isEmpty(); }, RenderTimeout) &&
           !done.isEmpty();
  }

 private slots:
  void initTestCase() {
    QVERIFY2(!findRenderer(QString()).isEmpty(), "Graphviz dot is needed on the search path");
    QVERIFY(m_placeholder.load(QCoreApplication::applicationDirPath() + "/NoGraph.jpg"));
  }
  void init() {
    m_rig = std::make_unique<WindowRig>();
    m_rig->enter(sampleMealy());
  }
  void cleanup() {
    m_rig.reset();
    m_renderer.reset();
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
    QVERIFY(view()->pixmap().isNull());  // nothing before the first graph
    QSignalSpy done(&m_rig->window->graphView(), &GraphView::shown);
    QVERIFY(m_rig->trigger(qPrintable(command)));

    // At once: the tab, the name, the description, the placeholder, the
    // wait cursor; the window goes on.
    QCOMPARE(page(), QStringLiteral("tsGraphs"));
    QCOMPARE(m_rig->window->graphName(), qt(infoOf(id).title));
    QCOMPARE(readAll(m_rig->pathIn("temp.dot")),
             QString::fromStdString(graphText(m_rig->window->workspace(), id)));
    QVERIFY(sameImage(shown(), m_placeholder));
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);

    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, RenderTimeout);
    const QImage rendered(m_rig->pathIn("temp.jpg"));
    QVERIFY(!rendered.isNull());
    QVERIFY(sameImage(shown(), rendered));
    QVERIFY(!sameImage(shown(), m_placeholder));
    QCOMPARE(view()->contentsRect().size(), rendered.size());  // never scaled
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(m_rig->dialogs.messages.isEmpty());
  }

  // Two commands in a row: the newer one's graph is the one shown, and the
  // older one never reaches the view.
  void newerCommandWins() {
    QSignalSpy done(&m_rig->window->graphView(), &GraphView::shown);
    QSignalSpy failed(&m_rig->window->graphView(), &GraphView::failed);
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QVERIFY(m_rig->trigger("miMinMooreGraph"));
    QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, RenderTimeout);
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Минимизированный автомат Мура"));
    QCOMPARE(readAll(m_rig->pathIn("temp.dot")),
             QString::fromStdString(graphText(m_rig->window->workspace(), AutomatonId::MinMoore)));
    QVERIFY(sameImage(shown(), QImage(m_rig->pathIn("temp.jpg"))));
    QTest::qWait(100);
    QCOMPARE(done.size(), 1);
    QVERIFY(failed.isEmpty());
  }

  // The full-screen window, opened by a click on the picture, is maximised,
  // shows what the tab shows under a caption naming the graph, and closes
  // on a click.
  void fullScreen() {
    showPage("tsGraphs");
    struct Seen {
      QString caption;
      QImage picture;
      bool maximised = false;
      bool closedByClick = false;
    };
    const auto open = [this] {
      Seen seen;
      onNextModal([&seen](QWidget& modal) {
        seen.caption = modal.windowTitle();
        seen.maximised = modal.windowState().testFlag(Qt::WindowMaximized);
        if (const auto* full = qobject_cast<FullScreenGraphWindow*>(&modal))
          seen.picture = full->picture().toImage();
        QWidget* free = modal.findChild<QScrollArea*>("scrbxImage")->viewport();
        QTest::mouseClick(free, Qt::LeftButton, {}, QPoint(free->width() - 2, free->height() - 2));
        seen.closedByClick = !modal.isVisible();
      });
      QTest::mouseClick(view(), Qt::LeftButton, {}, view()->rect().center());
      return seen;
    };

    Seen seen = open();
    QCOMPARE(seen.caption, QStringLiteral("Граф -  (полный экран)"));  // no graph yet
    QVERIFY(seen.picture.isNull());
    QVERIFY(seen.maximised);
    QVERIFY(seen.closedByClick);

    QVERIFY(runGraph("bbMinMooreGraph"));
    seen = open();
    QCOMPARE(seen.caption, QStringLiteral("Граф - Минимизированный автомат Мура (полный экран)"));
    QVERIFY(sameImage(seen.picture, shown()));
    QVERIFY(seen.closedByClick);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
  }

  // Without dot anywhere, the error box carries the renderer's text and the
  // placeholder stays in view, never the graph shown before.
  void rendererMissing() {
    QVERIFY(runGraph("miMealyGraph"));
    QVERIFY(!sameImage(shown(), m_placeholder));

    const QByteArray path = qgetenv("PATH");
    const auto restorePath = qScopeGuard([path] { qputenv("PATH", path); });
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    qputenv("PATH", QFile::encodeName(empty.path()));
    // What the renderer itself says without dot.
    DotRenderer alone(m_rig->programDir());
    const Result<void> expected =
        alone.renderAndWait(m_rig->pathIn("temp.dot"), empty.path() + "/x.jpg");
    QVERIFY(!expected);

    QVERIFY(!runGraph("miMooreGraph"));
    expectErrorBox(qt(expected.error().message) + QLatin1Char('.'));
    QVERIFY(sameImage(shown(), m_placeholder));
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Автомат Мура"));
  }

  // Any renderer failure: its own text in the error box, a full stop added
  // only where the text has none, and the placeholder in view.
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
    QCOMPARE(m_renderer->requests[0].dotFile, m_rig->pathIn("temp.dot"));
    QCOMPARE(m_renderer->requests[0].pictureFile, m_rig->pathIn("temp.jpg"));
    m_renderer->requests[0].done(renderFailure(error));
    expectErrorBox(boxText);
    QVERIFY(sameImage(shown(), m_placeholder));
  }

  // The description cannot be written: the error box names the file, and
  // the renderer is not started; the tab and the name have changed, the
  // view shows nothing.
  void descriptionUnwritable() {
    useFakeRenderer();
    const QString dotFile = m_rig->pathIn("temp.dot");
    QVERIFY(QDir().mkdir(dotFile));
    const Result<void> cause = writeTextFile(FileCommands::fileSystemPath(dotFile), "");
    QVERIFY(!cause);

    QVERIFY(m_rig->trigger("miMooreGraph"));
    expectErrorBox(QStringLiteral("Не удалось записать файл \"%1\": %2.")
                       .arg(dotFile, qt(cause.error().detail)));
    QVERIFY(m_renderer->requests.empty());
    QCOMPARE(page(), QStringLiteral("tsGraphs"));
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Автомат Мура"));
    QVERIFY(view()->pixmap().isNull());
    QVERIFY(QApplication::overrideCursor() == nullptr);
  }

  // A graph still rendering when the next description cannot be written
  // never reaches the view: it would show under the new graph's name.
  void descriptionUnwritableWhileRendering() {
    useFakeRenderer();
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QCOMPARE(m_renderer->requests.size(), std::size_t(1));
    QVERIFY(sameImage(shown(), m_placeholder));

    QVERIFY(QFile::remove(m_rig->pathIn("temp.dot")));
    QVERIFY(QDir().mkdir(m_rig->pathIn("temp.dot")));
    QVERIFY(m_rig->trigger("miMooreGraph"));
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    QCOMPARE(m_rig->dialogs.messages.first().icon, MessageIcon::Error);
    QVERIFY(view()->pixmap().isNull());
    QVERIFY(QApplication::overrideCursor() == nullptr);

    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(m_rig->pathIn("temp.jpg")));
    m_renderer->requests.front().done({});
    QVERIFY(view()->pixmap().isNull());
    QCOMPARE(m_rig->window->graphName(), QStringLiteral("Автомат Мура"));
  }
};

QTEST_MAIN(WindowGraphsTest)
#include "window_graphs_test.moc"
