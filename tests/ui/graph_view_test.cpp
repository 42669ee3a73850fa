// The graphs tab's picture: placeholder first, the rendered graph after, the
// renderer's errors, a newer request winning over an older one, and the
// wait cursor always taken back. The real renderer through the window is in
// window_graphs_test.
#include "ui/graph_view.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "tests/ui/fake_renderer.h"
#include "tests/ui/override_cursors.h"

using namespace kviral;
using namespace kviral::test;

namespace {

bool writeJpeg(const QString& path, QSize size, QColor colour) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(colour);
  return image.save(path, "JPG");
}

}  // namespace

class GraphViewTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QTemporaryDir> m_dir;
  QString m_programDir;
  QImage m_placeholder;
  QLabel m_view;
  std::unique_ptr<FakeRenderer> m_renderer;
  std::unique_ptr<GraphView> m_graphView;
  std::unique_ptr<QSignalSpy> m_shown;
  std::unique_ptr<QSignalSpy> m_failed;

  QImage shown() const { return m_view.pixmap().toImage(); }
  bool placeholderShown() const {
    return shown() == m_placeholder.convertToFormat(shown().format());
  }
  QStringList errors() const {
    QStringList texts;
    for (const QList<QVariant>& args : *m_failed) texts << args.first().toString();
    return texts;
  }

 private slots:
  void initTestCase() {
    // The build places the placeholder beside the program.
    QVERIFY(m_placeholder.load(QCoreApplication::applicationDirPath() + "/NoGraph.jpg"));
  }

  void init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_programDir = m_dir->path() + "/";
    QVERIFY(QFile::copy(QCoreApplication::applicationDirPath() + "/NoGraph.jpg",
                        m_programDir + "NoGraph.jpg"));
    m_renderer = std::make_unique<FakeRenderer>();
    m_view.clear();
    // Without the trailing '/': the view adds it.
    m_graphView =
        std::make_unique<GraphView>(m_view, m_dir->path(), QStringLiteral("temp"), *m_renderer);
    m_shown = std::make_unique<QSignalSpy>(m_graphView.get(), &GraphView::shown);
    m_failed = std::make_unique<QSignalSpy>(m_graphView.get(), &GraphView::failed);
  }

  void cleanup() {
    m_shown.reset();
    m_failed.reset();
    m_graphView.reset();
    const int left = overrideCursorDepth();
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
    QCOMPARE(left, 0);  // every wait cursor was taken back
  }

  void files() {
    QCOMPARE(m_graphView->dotFile(), m_programDir + "temp.dot");
    QCOMPARE(m_graphView->pictureFile(), m_programDir + "temp.jpg");
    QCOMPARE(m_graphView->placeholderFile(), m_programDir + "NoGraph.jpg");
  }

  void placeholderFirstThenGraph() {
    m_graphView->showGraph();

    QCOMPARE(m_renderer->requests.size(), std::size_t(1));
    QCOMPARE(m_renderer->requests[0].dotFile, m_programDir + "temp.dot");
    QCOMPARE(m_renderer->requests[0].pictureFile, m_programDir + "temp.jpg");
    QVERIFY(placeholderShown());
    QVERIFY(m_graphView->isRendering());
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(m_shown->isEmpty());

    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {640, 480}, Qt::white));
    m_renderer->requests[0].done({});

    QCOMPARE(m_view.pixmap().size(), QSize(640, 480));
    QCOMPARE(m_view.size(), QSize(640, 480));  // natural size
    QVERIFY(!m_graphView->isRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_shown->size(), 1);
    QVERIFY(m_failed->isEmpty());
  }

  void rendererErrorKeepsPlaceholder() {
    // An earlier graph is in view and its picture file is still there.
    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {300, 300}, Qt::red));
    m_graphView->showGraph();
    m_renderer->requests[0].done({});
    QCOMPARE(m_view.pixmap().size(), QSize(300, 300));

    m_graphView->showGraph();
    const QString error = QStringLiteral("Программа построения графов dot не найдена");
    m_renderer->requests[1].done(renderFailure(error));

    QCOMPARE(errors(), QStringList{error});
    QVERIFY(placeholderShown());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(m_shown->size(), 1);  // the first graph only
  }

  void unreadablePictureKeepsPlaceholder() {
    QFile broken(m_programDir + "temp.jpg");
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    m_graphView->showGraph();
    m_renderer->requests[0].done({});

    QCOMPARE(errors().size(), 1);
    QVERIFY2(errors()[0].contains("temp.jpg"), qPrintable(errors()[0]));
    QVERIFY(placeholderShown());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void missingPlaceholderShowsNoOldPicture() {
    m_view.setPixmap(QPixmap::fromImage(QImage(200, 100, QImage::Format_RGB32)));
    QVERIFY(QFile::remove(m_programDir + "NoGraph.jpg"));

    m_graphView->showGraph();

    QVERIFY(m_view.pixmap().isNull());
    QCOMPARE(errors().size(), 1);
    QVERIFY2(errors()[0].contains("NoGraph.jpg"), qPrintable(errors()[0]));
    QVERIFY(m_renderer->requests.empty());
    QVERIFY(!m_graphView->isRendering());
    QCOMPARE(QApplication::overrideCursor(), nullptr);
  }

  void newerRequestWins() {
    m_graphView->showGraph();
    m_graphView->showGraph();
    QCOMPARE(m_renderer->requests.size(), std::size_t(2));
    QCOMPARE(overrideCursorDepth(), 1);  // one wait cursor for both

    // Even a renderer that reports the superseded request cannot reach the
    // view.
    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {111, 111}, Qt::red));
    m_renderer->requests[0].done({});
    m_renderer->requests[0].done(renderFailure(QStringLiteral("stale error")));
    QVERIFY(placeholderShown());
    QVERIFY(m_graphView->isRendering());
    QVERIFY(m_failed->isEmpty());
    QVERIFY(m_shown->isEmpty());

    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {222, 150}, Qt::blue));
    m_renderer->requests[1].done({});
    QCOMPARE(m_view.pixmap().size(), QSize(222, 150));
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
    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {90, 60}, Qt::white));
    m_renderer->answerAtOnce = error.isEmpty() ? Result<void>() : renderFailure(error);
    m_graphView->showGraph();
    QVERIFY(!m_graphView->isRendering());
    QCOMPARE(overrideCursorDepth(), 0);
    if (error.isEmpty()) {
      QCOMPARE(m_view.pixmap().size(), QSize(90, 60));
      QCOMPARE(m_shown->size(), 1);
    } else {
      QCOMPARE(errors(), QStringList{error});
      QVERIFY(placeholderShown());
    }
  }

  // The request still running is dropped: its picture would belong to a
  // graph no longer asked for.
  void abandon() {
    m_graphView->showGraph();
    m_graphView->abandon();
    QVERIFY(m_view.pixmap().isNull());
    QVERIFY(!m_graphView->isRendering());
    QCOMPARE(overrideCursorDepth(), 0);
    QVERIFY(writeJpeg(m_programDir + "temp.jpg", {50, 50}, Qt::red));
    m_renderer->requests[0].done({});
    QVERIFY(m_view.pixmap().isNull());
    QVERIFY(m_shown->isEmpty());
  }

  void destroyedWhileRendering() {
    m_graphView->showGraph();
    QCOMPARE(overrideCursorDepth(), 1);
    m_shown.reset();
    m_failed.reset();
    m_graphView.reset();
    QCOMPARE(overrideCursorDepth(), 0);
    m_renderer->requests[0].done({});  // must not reach the destroyed view
  }
};

QTEST_MAIN(GraphViewTest)
#include "graph_view_test.moc"
