// The full-screen graph window: what the graphs tab hands it, how it opens,
// and that a left click closes it. Opening it from the window, twice, is in
// window_graphs_test.
#include "ui/dialogs/full_screen_graph_window.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

#include "tests/ui/fake_renderer.h"
#include "ui/graph_view.h"

using namespace kviral;
using namespace kviral::test;

namespace {

QPixmap picture(QSize size, QColor colour) {
  QPixmap p(size);
  p.fill(colour);
  QPainter(&p).drawLine(0, 0, size.width() - 1, size.height() - 1);
  return p;
}

}  // namespace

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

  static QWidget* part(FullScreenGraphWindow& window, const char* name) {
    auto* found = window.findChild<QWidget*>(QLatin1String(name));
    if (found == nullptr) qFatal("%s is missing", name);
    return found;
  }

 private slots:
  void captionAndPictureCopy_data() {
    QTest::addColumn<QString>("graphName");
    QTest::addColumn<QString>("caption");
    QTest::newRow("before any graph") << ""
                                      << "Граф -  (полный экран)";
    QTest::newRow("minimised Moore") << "Минимизированный автомат Мура"
                                     << "Граф - Минимизированный автомат Мура (полный экран)";
  }
  void captionAndPictureCopy() {
    QFETCH(QString, graphName);
    QFETCH(QString, caption);
    QLabel view;
    FakeRenderer renderer;
    GraphView graphView(view, QStringLiteral("/nowhere/"), QStringLiteral("temp"), renderer);
    FullScreenGraphWindow window;
    const QPixmap graph = picture({300, 200}, Qt::yellow);
    if (!graphName.isEmpty()) view.setPixmap(graph);

    graphView.prepareFullScreen(window, graphName);
    QCOMPARE(window.windowTitle(), caption);
    if (graphName.isEmpty()) {
      QVERIFY(window.picture().isNull());
    } else {
      QCOMPARE(window.picture().toImage(), graph.toImage());
      // A copy: changing the view afterwards leaves the window's picture.
      view.setPixmap(picture({10, 10}, Qt::red));
      QCOMPARE(window.picture().toImage(), graph.toImage());
    }
  }

  void opensMaximisedModalAtTopLeft() {
    FullScreenGraphWindow window;
    window.setPicture(picture({2000, 1500}, Qt::cyan));  // larger than the screen
    bool checked = false;
    QVERIFY(runModal(window, [&] {
      QVERIFY(window.isVisible());
      QVERIFY(window.isModal());
      QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
      QCOMPARE(part(window, "scrbxImage")->geometry(), window.rect());
      QWidget* image = part(window, "imgGraph");
      QCOMPARE(image->pos(), QPoint(0, 0));
      QCOMPARE(image->size(), QSize(2000, 1500));  // natural size, not scaled
      checked = true;
      window.close();  // the title bar's close button
    }));
    QVERIFY(checked);
  }

  void clickCloses_data() {
    QTest::addColumn<QString>("where");
    QTest::addColumn<QSize>("size");
    QTest::newRow("on the picture") << "imgGraph" << QSize(100, 80);
    QTest::newRow("on the free area") << "viewport" << QSize(100, 80);
    QTest::newRow("on an empty window") << "viewport" << QSize();
  }
  void clickCloses() {
    QFETCH(QString, where);
    QFETCH(QSize, size);
    FullScreenGraphWindow window;
    window.setPicture(size.isValid() ? picture(size, Qt::green) : QPixmap());
    QVERIFY(runModal(window, [&] {
      auto* box = qobject_cast<QScrollArea*>(part(window, "scrbxImage"));
      QWidget* target =
          where == QLatin1String("imgGraph") ? part(window, "imgGraph") : box->viewport();
      QPoint at(5, 5);
      if (target == box->viewport()) at = box->viewport()->rect().bottomRight() - QPoint(5, 5);
      QTest::mouseClick(target, Qt::RightButton, {}, at);
      QVERIFY(window.isVisible());  // only the left button clicks
      QTest::mouseClick(target, Qt::LeftButton, {}, at);
    }));
    QVERIFY(!window.isVisible());
  }
};

QTEST_MAIN(FullScreenGraphWindowTest)
#include "full_screen_graph_window_test.moc"
