// The graph canvas: a graph fitted to the view and never enlarged by the
// fit, zoom by buttons' slots, keys and Ctrl+wheel within its bounds, pan
// by dragging and scrolling, a click that is no drag, on a state or off
// it, finding a state, and the text shown in place of a graph.
#include "ui/graph/graph_canvas.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

#include "tests/ui/fake_renderer.h"

using namespace kviral;
using namespace kviral::test;

namespace {

// Where the picture lies in the view's viewport.
QRect pictureInView(const GraphCanvas& canvas) {
  return canvas.mapFromScene(canvas.sceneRect()).boundingRect();
}

void wheel(GraphCanvas& canvas, int delta, Qt::KeyboardModifiers modifiers) {
  const QPointF at = canvas.viewport()->rect().center();
  QWheelEvent event(at, canvas.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                    Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
  QApplication::sendEvent(canvas.viewport(), &event);
}

bool near(double a, double b) {
  return std::abs(a - b) < 1e-6;
}

}  // namespace

class GraphCanvasTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<GraphCanvas> m_canvas;

 private slots:
  void init() {
    m_canvas = std::make_unique<GraphCanvas>();
    m_canvas->resize(400, 300);
    m_canvas->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_canvas.get()));
  }
  void cleanup() { m_canvas.reset(); }

  // A large graph is shrunk until all of it is in view; a small one stays
  // at 100 %, centred.
  void fitsTheWholeGraphWithoutEnlarging() {
    m_canvas->setDrawing(drawingOfSize(2000, 900));
    QVERIFY(m_canvas->hasDrawing());
    QVERIFY(m_canvas->isFitted());
    QVERIFY(m_canvas->zoom() < 0.25);
    QVERIFY(m_canvas->viewport()->rect().contains(pictureInView(*m_canvas)));
    // The width fills the view but for the margin.
    QVERIFY(pictureInView(*m_canvas).width() > m_canvas->viewport()->width() - 24);

    m_canvas->setDrawing(drawingOfSize(50, 40));
    QCOMPARE(m_canvas->zoom(), 1.0);
    const QRect small = pictureInView(*m_canvas);
    QVERIFY(std::abs(small.width() - m_canvas->pictureSize().width()) <= 1);
    QVERIFY(std::abs(small.height() - m_canvas->pictureSize().height()) <= 1);
    QVERIFY(std::abs(small.center().x() - m_canvas->viewport()->rect().center().x()) <= 1);
  }

  void fitFollowsTheViewUntilTheUserZooms() {
    m_canvas->setDrawing(drawingOfSize(2000, 900));
    const double fitted = m_canvas->zoom();
    m_canvas->resize(800, 600);
    QTRY_VERIFY(m_canvas->zoom() > fitted * 1.5);
    QVERIFY(m_canvas->viewport()->rect().contains(pictureInView(*m_canvas)));

    m_canvas->zoomIn();
    QVERIFY(!m_canvas->isFitted());
    const double chosen = m_canvas->zoom();
    m_canvas->resize(500, 400);
    QTest::qWait(20);
    QCOMPARE(m_canvas->zoom(), chosen);
    m_canvas->fitToView();
    QVERIFY(m_canvas->isFitted());
    QVERIFY(m_canvas->viewport()->rect().contains(pictureInView(*m_canvas)));
  }

  void zoomStepsAndBounds() {
    m_canvas->setDrawing(drawingOfSize(300, 200));
    QSignalSpy changed(m_canvas.get(), &GraphCanvas::zoomChanged);
    m_canvas->showActualSize();
    QCOMPARE(m_canvas->zoom(), 1.0);
    m_canvas->zoomIn();
    QVERIFY(near(m_canvas->zoom(), GraphCanvas::ZoomStep));
    // The picture really is drawn larger.
    QVERIFY(std::abs(pictureInView(*m_canvas).width() - m_canvas->pictureSize().width() * 1.25) <=
            1);
    m_canvas->zoomOut();
    m_canvas->zoomOut();
    QVERIFY(near(m_canvas->zoom(), 1 / GraphCanvas::ZoomStep));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().first().toDouble(), m_canvas->zoom());

    for (int i = 0; i < 100; ++i) m_canvas->zoomIn();
    QCOMPARE(m_canvas->zoom(), GraphCanvas::MaxZoom);
    for (int i = 0; i < 100; ++i) m_canvas->zoomOut();
    QCOMPARE(m_canvas->zoom(), GraphCanvas::MinZoom);
  }

  void keysAndCtrlWheelZoomPlainWheelScrolls() {
    m_canvas->setDrawing(drawingOfSize(300, 200));
    m_canvas->setFocus();
    QTest::keyClick(m_canvas.get(), Qt::Key_1);
    QCOMPARE(m_canvas->zoom(), 1.0);
    QTest::keyClick(m_canvas.get(), Qt::Key_Plus);
    QVERIFY(near(m_canvas->zoom(), 1.25));
    QTest::keyClick(m_canvas.get(), Qt::Key_Minus);
    QVERIFY(near(m_canvas->zoom(), 1.0));
    QTest::keyClick(m_canvas.get(), Qt::Key_Equal);  // + without Shift
    QVERIFY(near(m_canvas->zoom(), 1.25));
    QTest::keyClick(m_canvas.get(), Qt::Key_0);
    QVERIFY(m_canvas->isFitted());

    m_canvas->showActualSize();
    wheel(*m_canvas, 240, Qt::ControlModifier);
    QVERIFY(near(m_canvas->zoom(), 1.25 * 1.25));
    wheel(*m_canvas, -120, Qt::ControlModifier);
    QVERIFY(near(m_canvas->zoom(), 1.25));

    m_canvas->setZoom(3);
    QScrollBar* vertical = m_canvas->verticalScrollBar();
    const int before = vertical->value();
    wheel(*m_canvas, -120, Qt::NoModifier);
    QVERIFY(vertical->value() > before);
    QCOMPARE(m_canvas->zoom(), 3.0);
  }

  // A drag pans the graph and is no click; a press and release in one
  // place is.
  void dragPansClickClicks() {
    m_canvas->setDrawing(drawingOfSize(300, 200));
    m_canvas->setZoom(4);
    QSignalSpy clicked(m_canvas.get(), &GraphCanvas::clicked);
    QWidget* viewport = m_canvas->viewport();
    QScrollBar* horizontal = m_canvas->horizontalScrollBar();
    const int before = horizontal->value();
    const QPoint from = viewport->rect().center();
    QTest::mousePress(viewport, Qt::LeftButton, {}, from);
    for (int step = 1; step <= 5; ++step)
      QTest::mouseMove(viewport, from - QPoint(step * 20, step * 10));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, from - QPoint(100, 50));
    QCOMPARE(horizontal->value(), before + 100);
    QCOMPARE(clicked.size(), 0);

    // Off the state (a circle at the graph's centre) the canvas is clicked.
    m_canvas->fitToView();
    const QPoint off = m_canvas->mapFromScene(QPointF(10, 10));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, off);
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(viewport, Qt::RightButton, {}, off);
    QCOMPARE(clicked.size(), 1);
  }

  // A click on a state selects it and tells which; a double click
  // activates it; finding one centres it, enlarged enough to read.
  void statesClickedActivatedFound() {
    m_canvas->setDrawing(drawingOfSize(3000, 3000));
    QSignalSpy clicked(m_canvas.get(), &GraphCanvas::clicked);
    QSignalSpy stateClicked(m_canvas.get(), &GraphCanvas::stateClicked);
    QSignalSpy activated(m_canvas.get(), &GraphCanvas::stateActivated);
    QWidget* viewport = m_canvas->viewport();
    QCOMPARE(m_canvas->selectedState(), -1);
    const QPoint state = m_canvas->mapFromScene(QPointF(1500, 1500));
    QTest::mouseClick(viewport, Qt::LeftButton, {}, state);
    QCOMPARE(stateClicked.size(), 1);
    QCOMPARE(stateClicked[0][0].toInt(), 0);
    QCOMPARE(m_canvas->selectedState(), 0);
    QCOMPARE(clicked.size(), 0);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, state);
    QCOMPARE(activated.size(), 1);
    QCOMPARE(activated[0][0].toInt(), 0);

    m_canvas->findState(0);
    QCOMPARE(m_canvas->foundState(), 0);
    QVERIFY(m_canvas->zoom() >= 0.5);
    const QPoint centre = m_canvas->mapFromScene(QPointF(1500, 1500));
    QVERIFY((centre - viewport->rect().center()).manhattanLength() <= 2);
  }

  void textInPlaceOfAGraph() {
    m_canvas->setDrawing(drawingOfSize(300, 200));
    m_canvas->selectState(0);
    m_canvas->setMessage(QStringLiteral("Граф строится…"));
    QVERIFY(!m_canvas->hasDrawing());
    QCOMPARE(m_canvas->drawing(), nullptr);
    QCOMPARE(m_canvas->selectedState(), -1);
    QCOMPARE(m_canvas->message(), QStringLiteral("Граф строится…"));
    QVERIFY(m_canvas->items().isEmpty());

    const std::shared_ptr<const GraphPainter> drawing = drawingOfSize(50, 40);
    m_canvas->setDrawing(drawing);
    QVERIFY(m_canvas->message().isEmpty());
    QCOMPARE(m_canvas->drawing(), drawing);
    QCOMPARE(m_canvas->selectedState(), -1);
  }
};

QTEST_MAIN(GraphCanvasTest)
#include "graph_canvas_test.moc"
