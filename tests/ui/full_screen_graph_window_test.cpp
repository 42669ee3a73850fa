// The full-screen graph window: what the graphs tab hands it, that it opens
// over the whole screen, that a click that is no drag and Esc close it, and
// its context menu. Opening it from the window is in window_graphs_test.
#include "ui/graph/full_screen_graph_window.h"

#include <QAction>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/fake_renderer.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_view.h"

using namespace kviral;
using namespace kviral::test;

class FullScreenGraphWindowTest : public QObject {
  Q_OBJECT

 private:
  // Opens window modally, runs inside once it is up, and returns whether it
  // closed by itself within five seconds.
  static bool runModal(FullScreenGraphWindow& window, const std::function<void()>& inside) {
    bool timedOut = false;
    QTimer::singleShot(0, &window, inside);
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, &window, [&] {
      timedOut = true;
      window.done(QDialog::Accepted);
    });
    guard.start(5000);
    window.showModal();
    return !timedOut;
  }

 private slots:
  // The tab hands over a copy of its graph, or the text in its place.
  void captionAndPictureCopy() {
    GraphCanvas canvas;
    FakeRenderer renderer;
    GraphView view(canvas, renderer);
    FullScreenGraphWindow window;

    view.prepareFullScreen(window, QString());
    QCOMPARE(window.windowTitle(), QStringLiteral("Граф -  (полный экран)"));
    QCOMPARE(window.drawing(), nullptr);
    QCOMPARE(window.canvas().message(), QString::fromUtf8(GraphView::EmptyText));
    QVERIFY(!window.canvas().findChild<QAction*>("miSaveGraphPicture")->isEnabled());

    GraphModel model;
    model.states = {1};
    view.showGraph(model, "digraph g{\r\n}\r\n");
    QVERIFY(renderer.requests[0].writeLayout());
    renderer.requests[0].done({});
    const std::shared_ptr<const GraphPainter> shown = view.drawing();
    QVERIFY(shown != nullptr);
    view.prepareFullScreen(window, QStringLiteral("Минимизированный автомат Мура"));
    QCOMPARE(window.windowTitle(),
             QStringLiteral("Граф - Минимизированный автомат Мура (полный экран)"));
    QCOMPARE(window.drawing(), shown);
    QVERIFY(window.canvas().message().isEmpty());
    QVERIFY(window.canvas().findChild<QAction*>("miSaveGraphPicture")->isEnabled());

    // Its own: a later state of the tab leaves the window's graph.
    view.showGraph(model, "digraph g{\r\n}\r\n");
    QCOMPARE(window.drawing(), shown);
  }

  void opensFullScreenModalFittedToTheScreen() {
    FullScreenGraphWindow window;
    window.setDrawing(drawingOfSize(4000, 3000));  // larger than the screen
    bool checked = false;
    QVERIFY(runModal(window, [&] {
      QVERIFY(window.isVisible());
      QVERIFY(window.isModal());
      QVERIFY(window.windowState().testFlag(Qt::WindowFullScreen));
      QCOMPARE(window.geometry(), window.screen()->geometry());
      QCOMPARE(window.canvas().geometry(), window.rect());
      QTRY_VERIFY(window.canvas().isFitted());
      const QRect shown = window.canvas().mapFromScene(window.canvas().sceneRect()).boundingRect();
      QVERIFY(window.canvas().viewport()->rect().contains(shown));
      checked = true;
      window.close();
    }));
    QVERIFY(checked);
  }

  // A click closes, wherever it falls, on a state too; a drag pans and a right click opens
  // the menu without closing; Esc closes.
  void clickAndEscClose_data() {
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<bool>("byEsc");
    QTest::newRow("click on a graph") << true << false;
    QTest::newRow("click on an empty window") << false << false;
    QTest::newRow("Esc") << true << true;
  }
  void clickAndEscClose() {
    QFETCH(bool, withPicture);
    QFETCH(bool, byEsc);
    FullScreenGraphWindow window;
    window.setDrawing(withPicture ? drawingOfSize(300, 200) : nullptr, QStringLiteral("нет"));
    QVERIFY(runModal(window, [&] {
      QWidget* viewport = window.canvas().viewport();
      const QPoint at = viewport->rect().center();
      window.canvas().setZoom(6);
      QTest::mousePress(viewport, Qt::LeftButton, {}, at);
      for (int step = 1; step <= 4; ++step) QTest::mouseMove(viewport, at + QPoint(step * 15, 0));
      QTest::mouseRelease(viewport, Qt::LeftButton, {}, at + QPoint(60, 0));
      QVERIFY(window.isVisible());  // a drag
      QTest::mouseClick(viewport, Qt::RightButton, {}, at);
      if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
      QVERIFY(window.isVisible());
      if (byEsc)
        QTest::keyClick(&window.canvas(), Qt::Key_Escape);
      else
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);
    }));
    QVERIFY(!window.isVisible());
  }

  void contextMenu() {
    FullScreenGraphWindow window;
    window.setDrawing(drawingOfSize(300, 200));
    QSignalSpy save(&window, &FullScreenGraphWindow::savePictureRequested);
    QStringList items;
    for (const QAction* action : window.canvas().actions())
      if (!action->isSeparator()) items << action->text();
    QCOMPARE(items, QStringList({"Увеличить\t+", "Уменьшить\t-", "По размеру окна\t0", "100 %\t1",
                                 "Сохранить рисунок...", "Закрыть\tEsc"}));
    QCOMPARE(window.canvas().contextMenuPolicy(), Qt::ActionsContextMenu);

    window.canvas().findChild<QAction*>("miZoom100")->trigger();
    QCOMPARE(window.canvas().zoom(), 1.0);
    window.canvas().findChild<QAction*>("miZoomIn")->trigger();
    QCOMPARE(window.canvas().zoom(), GraphCanvas::ZoomStep);
    window.canvas().findChild<QAction*>("miSaveGraphPicture")->trigger();
    QCOMPARE(save.size(), 1);
  }
};

QTEST_MAIN(FullScreenGraphWindowTest)
#include "full_screen_graph_window_test.moc"
