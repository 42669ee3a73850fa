// The full-screen graph window: what the graphs tab hands it, how it opens,
// and that a click closes it.
#include "ui/dialogs/full_screen_graph.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <functional>

#include "graphs/renderer.h"
#include "ui/dialogs/graph_display.h"

using namespace kviral;

namespace {

class TIdleRenderer final : public IGraphRenderer {
 public:
  void Render(const QString&, const QString&, TRenderDone) override {}
};

QPixmap Picture(QSize Size, QColor Colour) {
  QPixmap P(Size);
  P.fill(Colour);
  QPainter(&P).drawLine(0, 0, Size.width() - 1, Size.height() - 1);
  return P;
}

}  // namespace

class FullScreenGraphTest : public QObject {
  Q_OBJECT

 private:
  // Opens Form modally, runs Inside once it is up, and returns whether it
  // closed by itself within five seconds.
  static bool RunModal(TfmFullScreenGraph& Form, const std::function<void()>& Inside) {
    bool TimedOut = false;
    QTimer::singleShot(0, &Form, Inside);
    QTimer Guard;
    Guard.setSingleShot(true);
    connect(&Guard, &QTimer::timeout, &Form, [&] {
      TimedOut = true;
      Form.done(QDialog::Accepted);
    });
    Guard.start(5000);
    Form.ShowModal();
    return !TimedOut;
  }

  static QWidget* Part(TfmFullScreenGraph& Form, const char* Name) {
    auto* Found = Form.findChild<QWidget*>(QLatin1String(Name));
    if (Found == nullptr) qFatal("%s is missing", Name);
    return Found;
  }

 private slots:
  void captionAndPictureCopy_data() {
    QTest::addColumn<QString>("GraphName");
    QTest::addColumn<QString>("Caption");
    QTest::newRow("before any graph") << ""
                                      << "Граф -  (полный экран)";
    QTest::newRow("minimised Moore") << "Минимизированный автомат Мура"
                                     << "Граф - Минимизированный автомат Мура (полный экран)";
  }
  void captionAndPictureCopy() {
    QFETCH(QString, GraphName);
    QFETCH(QString, Caption);
    QLabel View;
    TIdleRenderer Renderer;
    TGraphDisplay Display(View, QStringLiteral("/nowhere/"), QStringLiteral("temp"), Renderer, {});
    TfmFullScreenGraph Form;
    const QPixmap Graph = Picture({300, 200}, Qt::yellow);
    if (!GraphName.isEmpty()) View.setPixmap(Graph);

    Display.PrepareFullScreen(Form, GraphName);
    QCOMPARE(Form.windowTitle(), Caption);
    if (GraphName.isEmpty()) {
      QVERIFY(Form.Picture().isNull());
    } else {
      QCOMPARE(Form.Picture().toImage(), Graph.toImage());
      // A copy: changing the view afterwards leaves the window's picture.
      View.setPixmap(Picture({10, 10}, Qt::red));
      QCOMPARE(Form.Picture().toImage(), Graph.toImage());
    }
  }

  void opensMaximisedModalAtTopLeft() {
    TfmFullScreenGraph Form;
    const QPixmap Graph = Picture({2000, 1500}, Qt::cyan);  // larger than the screen
    Form.SetPicture(Graph);
    bool Checked = false;
    QVERIFY(RunModal(Form, [&] {
      QVERIFY(Form.isVisible());
      QVERIFY(Form.isModal());
      QVERIFY(Form.windowState().testFlag(Qt::WindowMaximized));
      auto* Box = qobject_cast<QScrollArea*>(Part(Form, "scrbxImage"));
      QVERIFY(Box != nullptr);
      QCOMPARE(Box->geometry(), Form.rect());
      QWidget* Image = Part(Form, "imgGraph");
      QCOMPARE(Image->pos(), QPoint(0, 0));
      QCOMPARE(Image->size(), QSize(2000, 1500));  // natural size, not scaled
      Checked = true;
      Form.close();  // the title bar's close button
    }));
    QVERIFY(Checked);
  }

  void clickCloses_data() {
    QTest::addColumn<QString>("Where");
    QTest::addColumn<QSize>("Size");
    QTest::newRow("on the picture") << "imgGraph" << QSize(100, 80);
    QTest::newRow("on the free area") << "viewport" << QSize(100, 80);
    QTest::newRow("on an empty window") << "viewport" << QSize();
  }
  void clickCloses() {
    QFETCH(QString, Where);
    QFETCH(QSize, Size);
    TfmFullScreenGraph Form;
    Form.SetPicture(Size.isValid() ? Picture(Size, Qt::green) : QPixmap());
    QVERIFY(RunModal(Form, [&] {
      auto* Box = qobject_cast<QScrollArea*>(Part(Form, "scrbxImage"));
      QWidget* Target =
          Where == QLatin1String("imgGraph") ? Part(Form, "imgGraph") : Box->viewport();
      QPoint At(5, 5);
      if (Target == Box->viewport()) At = Box->viewport()->rect().bottomRight() - QPoint(5, 5);
      QTest::mouseClick(Target, Qt::RightButton, {}, At);
      QVERIFY(Form.isVisible());  // only the left button clicks
      QTest::mouseClick(Target, Qt::LeftButton, {}, At);
    }));
    QVERIFY(!Form.isVisible());
  }

  void reopeningShowsTheViewsPictureThen() {
    QLabel View;
    TIdleRenderer Renderer;
    TGraphDisplay Display(View, QStringLiteral("/nowhere/"), QStringLiteral("temp"), Renderer, {});
    TfmFullScreenGraph Form;
    const QPixmap First = Picture({50, 40}, Qt::red);
    const QPixmap Second = Picture({70, 30}, Qt::blue);

    // Opened as the window's click handler opens it, twice; the view changes
    // in between.
    for (const QPixmap& Shown : {First, Second}) {
      View.setPixmap(Shown);
      bool Seen = false;
      QTimer::singleShot(0, &Form, [&] {
        QCOMPARE(Form.windowTitle(), QStringLiteral("Граф - Автомат Мили (полный экран)"));
        QCOMPARE(Form.Picture().toImage(), Shown.toImage());
        QCOMPARE(Part(Form, "imgGraph")->size(), Shown.size());
        Seen = true;
        QTest::mouseClick(Part(Form, "imgGraph"), Qt::LeftButton, {}, QPoint(3, 3));
      });
      QTimer Guard;
      Guard.setSingleShot(true);
      connect(&Guard, &QTimer::timeout, &Form, [&] { Form.done(42); });
      Guard.start(5000);
      Display.OpenFullScreen(Form, QStringLiteral("Автомат Мили"));
      QVERIFY(Seen);
      QCOMPARE(Form.result(), int(QDialog::Rejected));
      QVERIFY(!Form.isVisible());
    }
  }
};

QTEST_MAIN(FullScreenGraphTest)
#include "full_screen_graph_test.moc"
