// The graphs tab's graph: the text that says what the view holds (no
// graph yet, being built, could not be drawn), the graph once laid out, the
// renderer's errors, a newer request winning over an older one, the
// private folder of each view, and the wait cursor always taken back. The
// real renderer through the window is in window_graphs_test.
#include "ui/graph/graph_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "graphs/dot_writer.h"
#include "graphs/graph_model.h"
#include "graphs/layout_policy.h"
#include "tests/model/model_builders.h"
#include "tests/ui/fake_renderer.h"
#include "tests/ui/override_cursors.h"
#include "ui/graph/graph_canvas.h"

using namespace kviral;
using namespace kviral::test;

namespace {

const std::string SmallGraph = "digraph g{\r\n  a1 [shape=circle];\r\n}\r\n";

// Two states, an edge each way.
GraphModel smallModel() {
  MealyAutomaton mealy;
  mealy.resize({2, 2, 2});
  mealy.setCell(1, 1, 2, 1);
  mealy.setCell(2, 2, 1, 2);
  return graphModel(mealy, LabelStyle::Merged);
}

QString text(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

class GraphViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GraphCanvas> m_canvas;
  std::unique_ptr<FakeRenderer> m_renderer;
  std::unique_ptr<GraphView> m_view;
  std::unique_ptr<QSignalSpy> m_shown;
  std::unique_ptr<QSignalSpy> m_failed;

  QStringList errors() const {
    QStringList texts;
    for (const QList<QVariant>& args : *m_failed) texts << args.first().toString();
    return texts;
  }
  void expectState(GraphView::State state, const char* message) {
    QCOMPARE(m_view->state(), state);
    QCOMPARE(m_view->message(), text(message));
    QCOMPARE(m_canvas->message(), text(message));
    QVERIFY(!m_canvas->hasDrawing());
    QCOMPARE(m_view->drawing(), nullptr);
    QVERIFY(m_view->description().empty());
  }
  // Ends request index as a renderer that laid its graph out.
  void draw(std::size_t index) {
    QVERIFY(m_renderer->requests[index].writeLayout());
    m_renderer->requests[index].done({});
  }

 private slots:
  void init() {
    m_canvas = std::make_unique<GraphCanvas>();
    m_canvas->resize(300, 200);
    m_renderer = std::make_unique<FakeRenderer>();
    m_view = std::make_unique<GraphView>(*m_canvas, *m_renderer);
    m_shown = std::make_unique<QSignalSpy>(m_view.get(), &GraphView::shown);
    m_failed = std::make_unique<QSignalSpy>(m_view.get(), &GraphView::failed);
  }

  void cleanup() {
    m_shown.reset();
    m_failed.reset();
    m_view.reset();
    const int left = overrideCursorDepth();
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    QCOMPARE(left, 0);  // every wait cursor was taken back
  }

  void noGraphYet() {
    expectState(GraphView::State::Empty, GraphView::EmptyText);
    QVERIFY(!m_view->isRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // The folder is the view's own, under the system's temporary folder, and
  // goes with the view.
  void privateFolder() {
    const QString folder = m_view->folder();
    QVERIFY(QFileInfo(folder).isDir());
    QVERIFY(folder.startsWith(QDir::tempPath() + "/kviral-"));
    QCOMPARE(m_view->layoutFile(), folder + "/graph.json");
    QCOMPARE(QFileInfo(folder).permissions() & (QFile::ReadOther | QFile::WriteOther),
             QFile::Permissions());

    GraphCanvas otherCanvas;
    GraphView other(otherCanvas, *m_renderer);
    QVERIFY(QFileInfo(other.folder()).isDir());
    QVERIFY(other.folder() != folder);
    QVERIFY(!other.layoutFile().startsWith(folder));

    m_shown.reset();
    m_failed.reset();
    m_view.reset();
    QVERIFY(!QFileInfo::exists(folder));
  }

  void beingBuiltThenTheGraph() {
    m_view->showGraph(smallModel(), SmallGraph, QStringLiteral("mealy"));

    QCOMPARE(m_renderer->requests.size(), std::size_t(1));
    const RenderRequest& request = m_renderer->requests[0].request;
    QCOMPARE(request.description, layoutText(smallModel()));
    QCOMPARE(m_renderer->requests[0].picture(), m_view->layoutFile());
    QVERIFY(request.layoutOnly);
    QVERIFY(request.privateTarget);
    QCOMPARE(request.layoutOptions, std::vector<std::string>());  // small: dot's default
    expectState(GraphView::State::Rendering, GraphView::RenderingText);
    QVERIFY(m_view->isRendering());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(m_shown->isEmpty());

    draw(0);
    QCOMPARE(m_view->state(), GraphView::State::Shown);
    QVERIFY(m_view->drawing() != nullptr);
    QCOMPARE(m_canvas->drawing(), m_view->drawing());
    QCOMPARE(m_view->drawing()->drawing().model.edges.size(), std::size_t(2));
    QCOMPARE(m_canvas->pictureSize(), QSize(144, 72));
    // The layout is read, and the folder keeps no copy.
    QVERIFY(!QFileInfo::exists(m_view->layoutFile()));
    QVERIFY(m_view->message().isEmpty());
    QCOMPARE(m_view->description(), SmallGraph);
    QCOMPARE(m_view->fileName(), QStringLiteral("mealy"));
    QVERIFY(!m_view->isRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_shown->size(), 1);
    QVERIFY(m_failed->isEmpty());
  }

  // A dense graph goes to the renderer with the layout policy's limits.
  void largeGraphsGetLayoutLimits() {
    std::mt19937 rng(6);
    const MealyAutomaton mealy = randomMealy(rng, MaxTableSize, MaxTableSize, MaxTableSize, 0.0);
    const GraphModel model = graphModel(mealy, LabelStyle::Merged);
    m_view->showGraph(model, graphText(mealy));
    QCOMPARE(m_renderer->requests.back().request.layoutOptions, layoutOptions(sizeOf(model)));
    QVERIFY(!m_renderer->requests.back().request.layoutOptions.empty());
    m_view->abandon();
  }

  // After a failure the view says so: never the graph shown before, never
  // a promise of work.
  void rendererErrorShowsNoOlderGraph() {
    m_view->showGraph(smallModel(), SmallGraph);
    draw(0);
    QCOMPARE(m_view->state(), GraphView::State::Shown);

    m_view->showGraph(smallModel(), SmallGraph);
    const QString error = QStringLiteral("Программа построения графов dot не найдена");
    m_renderer->requests[1].done(renderFailure(error));

    QCOMPARE(errors(), QStringList{error});
    expectState(GraphView::State::Failed, GraphView::FailedText);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_shown->size(), 1);  // the first graph only
  }

  void unreadableLayoutFails() {
    m_view->showGraph(smallModel(), SmallGraph);
    QVERIFY(m_renderer->requests[0].writePicture("not a layout"));
    m_renderer->requests[0].done({});
    QCOMPARE(errors().size(), 1);
    QVERIFY2(errors()[0].contains(m_view->layoutFile()), qPrintable(errors()[0]));
    expectState(GraphView::State::Failed, GraphView::FailedText);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  // Two layouts in flight: only the newest reaches the view, even from a
  // renderer that reports the superseded one.
  void newerRequestWins() {
    m_view->showGraph(smallModel(), "older");
    m_view->showGraph(smallModel(), SmallGraph);
    QCOMPARE(m_renderer->requests.size(), std::size_t(2));
    QCOMPARE(overrideCursorDepth(), 1);  // one wait cursor for both

    draw(0);
    m_renderer->requests[0].done(renderFailure(QStringLiteral("stale error")));
    expectState(GraphView::State::Rendering, GraphView::RenderingText);
    QVERIFY(m_failed->isEmpty());
    QVERIFY(m_shown->isEmpty());

    draw(1);
    QVERIFY(m_view->drawing() != nullptr);
    QCOMPARE(m_view->description(), SmallGraph);
    QCOMPARE(m_shown->size(), 1);
    QCOMPARE(overrideCursorDepth(), 0);
  }

  // A renderer that answers before render returns.
  void answerInsideRender_data() {
    QTest::addColumn<QString>("error");  // empty: success
    QTest::newRow("success") << QString();
    QTest::newRow("failure") << QStringLiteral("Не удалось запустить программу");
  }
  void answerInsideRender() {
    QFETCH(QString, error);
    QFile picture(m_view->layoutFile());
    QVERIFY(picture.open(QIODevice::WriteOnly));
    picture.write(layoutFor(layoutText(smallModel())));
    picture.close();
    m_renderer->answerAtOnce = error.isEmpty() ? Result<void>() : renderFailure(error);
    m_view->showGraph(smallModel(), SmallGraph);
    QVERIFY(!m_view->isRendering());
    QCOMPARE(overrideCursorDepth(), 0);
    if (error.isEmpty()) {
      QVERIFY(m_view->drawing() != nullptr);
      QCOMPARE(m_shown->size(), 1);
    } else {
      QCOMPARE(errors(), QStringList{error});
      expectState(GraphView::State::Failed, GraphView::FailedText);
    }
  }

  // The request still running is dropped and stopped: its picture would
  // belong to a graph no longer asked for.
  void abandon() {
    m_view->showGraph(smallModel(), SmallGraph);
    draw(0);
    m_view->showGraph(smallModel(), SmallGraph);
    m_view->abandon();
    QCOMPARE(m_renderer->cancels, 1);
    expectState(GraphView::State::Empty, GraphView::EmptyText);
    QCOMPARE(overrideCursorDepth(), 0);
    draw(1);
    expectState(GraphView::State::Empty, GraphView::EmptyText);
    QCOMPARE(m_shown->size(), 1);
  }

  void destroyedWhileRendering() {
    m_view->showGraph(smallModel(), SmallGraph);
    QCOMPARE(overrideCursorDepth(), 1);
    m_shown.reset();
    m_failed.reset();
    m_view.reset();
    QCOMPARE(overrideCursorDepth(), 0);
    m_renderer->requests[0].done({});  // must not reach the destroyed view
  }

  // Without a temporary folder nothing can be drawn: said at once, and the
  // renderer is not asked.
  void noTemporaryFolder() {
    const QByteArray old = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/proc");  // no one, not even root, makes folders there
    GraphCanvas canvas;
    GraphView view(canvas, *m_renderer);
    QSignalSpy failed(&view, &GraphView::failed);
    qputenv("TMPDIR", old);
    QVERIFY(view.folder().isEmpty());
    view.showGraph(smallModel(), SmallGraph);
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed[0][0].toString().startsWith("Не удалось создать временную папку для графа"));
    QCOMPARE(view.state(), GraphView::State::Failed);
    QVERIFY(m_renderer->requests.empty());
    QCOMPARE(overrideCursorDepth(), 0);
  }
};

QTEST_MAIN(GraphViewTest)
#include "graph_view_test.moc"
