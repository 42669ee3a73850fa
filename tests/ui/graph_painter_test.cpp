// The graph painter and the pictures exported from it: states and edges
// where the drawing puts them, labels only once large enough, hits on
// states and edges, an edge kept whose ends are both out of view, and each
// picture format readable at the size asked for.
#include "ui/graph/graph_painter.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPalette>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <cmath>
#include <memory>

#include "ui/graph/graph_export.h"

Q_DECLARE_METATYPE(kviral::FileFormat)

using namespace kviral;

namespace {

GraphEdge modelEdge(int from, int to, std::string label) {
  GraphEdge edge;
  edge.from = from;
  edge.to = to;
  edge.transitions = {{1, 1}};
  edge.label = std::move(label);
  return edge;
}

// A straight edge along a line: four points on it, the tip ten points on.
DrawnEdge straightEdge(Point from, Point to, std::optional<Point> label = std::nullopt) {
  const Point end{to.x - (to.x - from.x) * 0.05, to.y - (to.y - from.y) * 0.05};
  DrawnEdge edge;
  edge.path = {from,
               {from.x + (end.x - from.x) / 3, from.y + (end.y - from.y) / 3},
               {from.x + 2 * (end.x - from.x) / 3, from.y + 2 * (end.y - from.y) / 3},
               end};
  edge.arrowTip = to;
  edge.label = label;
  return edge;
}

// a1 at (50, 50) and a2 at (250, 50), circles 40 points wide; an edge from
// a1 to a2 along y = 50 with its label above it, and a curved loop on a2
// below it.
std::shared_ptr<const GraphDrawing> twoStates(AutomatonKind kind = AutomatonKind::Mealy) {
  GraphDrawing drawing;
  drawing.model.kind = kind;
  drawing.model.states = {1, 2};
  if (kind == AutomatonKind::Moore) drawing.model.marks = {"w1", "w2"};
  drawing.model.edges = {modelEdge(1, 2, "z1/w1"), modelEdge(2, 2, "z2/w2")};
  drawing.width = 300;
  drawing.height = 160;
  drawing.states = {{{50, 50}, 40, 40}, {{250, 50}, 40, 40}};
  drawing.edges.push_back(straightEdge({70, 50}, {230, 50}, Point{150, 35}));
  DrawnEdge loop;
  loop.path = {{240, 68}, {200, 140}, {300, 140}, {262, 72}};
  loop.arrowTip = Point{258, 68};
  loop.label = Point{250, 130};
  drawing.edges.push_back(loop);
  return std::make_shared<const GraphDrawing>(std::move(drawing));
}

// exposed painted at scale into an image of its size, on white.
QImage painted(const GraphPainter& painter, const QRectF& exposed, double scale,
               const GraphMarks& marks = {}) {
  QImage image((exposed.size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter onImage(&image);
  onImage.scale(scale, scale);
  onImage.translate(-exposed.topLeft());
  painter.paint(onImage, exposed, scale, GraphColours::forPrint(), marks);
  return image;
}

QColor pixelAt(const QImage& image, QPointF scene, const QRectF& exposed, double scale) {
  return image.pixelColor(((scene - exposed.topLeft()) * scale).toPoint());
}

bool isWhite(const QColor& colour) {
  return colour.red() > 240 && colour.green() > 240 && colour.blue() > 240;
}

bool isDark(const QColor& colour) {
  return colour.red() < 140 && colour.green() < 140 && colour.blue() < 140;
}

// The pixels in the print colours' red of labels and marks.
int redPixels(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      if (colour.red() > 150 && colour.green() < 110 && colour.blue() < 110) ++count;
    }
  return count;
}

// The contrast ratio of two colours as WCAG defines it, 1 to 21.
double contrast(const QColor& a, const QColor& b) {
  const auto luminance = [](const QColor& c) {
    const auto linear = [](double v) {
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
  };
  const double x = luminance(a);
  const double y = luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

}  // namespace

class GraphPainterTest : public QObject {
  Q_OBJECT

 private slots:
  // The outline of a state lies on its circle, blue for the initial state,
  // its inside and the empty space stay white, and the edge runs between.
  void paintsStatesAndEdgesWhereTheDrawingPutsThem() {
    const GraphPainter painter(twoStates());
    const QRectF all = painter.bounds();
    const QImage image = painted(painter, all, 2);
    const QColor initialRing = pixelAt(image, {30, 50}, all, 2);
    QVERIFY(initialRing.blue() > 120 && initialRing.red() < 80);
    QVERIFY(isDark(pixelAt(image, {270, 50}, all, 2)));
    QVERIFY(isDark(pixelAt(image, {120, 50}, all, 2)));
    QVERIFY(isDark(pixelAt(image, {226, 50}, all, 2)));  // the arrowhead
    QVERIFY(isWhite(pixelAt(image, {38, 62}, all, 2)));
    QVERIFY(isWhite(pixelAt(image, {150, 100}, all, 2)));
    QVERIFY(isWhite(pixelAt(image, {120, 60}, all, 2)));
  }

  // On a screen of twice the pixels an edge is twice as many pixels wide,
  // a pixel of the window as on a plain screen.
  void edgesKeepTheirWidthOnADenseScreen() {
    const GraphPainter painter(twoStates());
    const QRectF all = painter.bounds();
    const auto inkAcrossTheEdge = [&](int ratio) {
      QImage image((all.size() * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(ratio);
      image.fill(Qt::white);
      {
        QPainter onImage(&image);
        onImage.translate(-all.topLeft());
        painter.paint(onImage, all, 1, GraphColours::forPrint());
      }
      // Down a column through the straight edge along y = 50.
      const int x = static_cast<int>((120 - all.left()) * ratio);
      double ink = 0;
      for (int y = static_cast<int>((40 - all.top()) * ratio);
           y < static_cast<int>((60 - all.top()) * ratio); ++y)
        ink += 1 - image.pixelColor(x, y).valueF();
      return ink;
    };
    const double plain = inkAcrossTheEdge(1);
    const double dense = inkAcrossTheEdge(2);
    QVERIFY2(plain > 0.7 && plain < 1.5, qPrintable(QString::number(plain)));
    QVERIFY2(dense > 1.6 * plain && dense < 2.5 * plain,
             qPrintable(QStringLiteral("%1 against %2").arg(dense).arg(plain)));
  }

  // The selected state is tinted inside; the found one's outline turns
  // orange.
  void marksTheSelectedAndTheFoundState() {
    const GraphPainter painter(twoStates());
    const QRectF all = painter.bounds();
    const QImage image = painted(painter, all, 2, {.selected = 1, .found = 0});
    QVERIFY(!isWhite(pixelAt(image, {262, 62}, all, 2)));
    const QColor found = pixelAt(image, {30, 50}, all, 2);
    QVERIFY(found.red() > 180 && found.green() > 80 && found.blue() < 80);
    QVERIFY(isWhite(pixelAt(image, {38, 62}, all, 2)));
  }

  // A run's state is filled and the edge it took drawn thick in the run's
  // green, over the plain edges.
  void marksARunsStateAndEdge() {
    const GraphPainter painter(twoStates());
    const QRectF all = painter.bounds();
    const auto green = [](const QColor& colour) {
      return colour.green() > colour.red() + 60 && colour.green() > colour.blue() + 40;
    };
    const QImage plain = painted(painter, all, 2);
    QVERIFY(!green(pixelAt(plain, {120, 50}, all, 2)));
    const QImage run = painted(painter, all, 2, {.current = 1, .lastEdge = 0});
    QVERIFY(green(pixelAt(run, {120, 50}, all, 2)));
    QVERIFY(green(pixelAt(run, {120, 51}, all, 2)));  // thick
    QVERIFY(!isWhite(pixelAt(run, {262, 62}, all, 2)));
    QVERIFY(isWhite(pixelAt(run, {38, 62}, all, 2)));
  }

  void labelsFollowTheScale_data() {
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a smudge") << 0.25 << false;
    QTest::newRow("readable") << 1.0 << true;
    QTest::newRow("close") << 4.0 << true;
  }
  void labelsFollowTheScale() {
    QFETCH(double, scale);
    QFETCH(bool, shown);
    const GraphPainter painter(twoStates());
    const QRectF all = painter.bounds();
    const QImage image = painted(painter, all, scale);
    const int red = redPixels(image, image.rect());
    QCOMPARE(red > 0, shown);
    if (shown) {
      // The label sits above the edge, centred on its place.
      const QRect above =
          QRectF((QPointF(120, 25) - all.topLeft()) * scale, QSizeF(60, 20) * scale).toRect();
      QVERIFY(redPixels(image, above) * 2 > red / 2);
    }
  }

  // Labels that would cover more than half the view lie over each other:
  // they are left out, however few; fewer of them show.
  void crowdedLabelsAreLeftOut_data() {
    QTest::addColumn<int>("parallel");
    QTest::addColumn<bool>("shown");
    QTest::newRow("two") << 2 << true;
    QTest::newRow("forty") << 40 << false;
  }
  void crowdedLabelsAreLeftOut() {
    QFETCH(int, parallel);
    QFETCH(bool, shown);
    GraphDrawing drawing;
    drawing.model.states = {1, 2};
    drawing.width = 300;
    drawing.height = 100;
    drawing.states = {{{50, 50}, 40, 40}, {{250, 50}, 40, 40}};
    for (int e = 0; e < parallel; ++e) {
      drawing.model.edges.push_back(modelEdge(1, 2, "z" + std::to_string(e + 1) + "/w1"));
      drawing.edges.push_back(straightEdge({70, 50}, {230, 50}, Point{150, 35}));
    }
    const GraphPainter painter(std::make_shared<const GraphDrawing>(std::move(drawing)));
    const QImage image = painted(painter, painter.bounds(), 1);
    QCOMPARE(redPixels(image, image.rect()) > 0, shown);
  }

  // A Moore state shows its mark under its name, in the labels' colour.
  void mooreStatesShowTheirMarks() {
    const GraphPainter painter(twoStates(AutomatonKind::Moore));
    const QRectF state(30, 30, 40, 40);
    const QImage image = painted(painter, state, 4);
    QVERIFY(redPixels(image, QRect(0, 80, 160, 60)) > 0);
    QCOMPARE(redPixels(image, QRect(0, 20, 160, 60)), 0);
  }

  void findsTheStateAndTheEdgeAtAPoint_data() {
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("edge");
    QTest::newRow("a1's centre") << QPointF(50, 50) << 0 << -1;
    QTest::newRow("inside a2's rim") << QPointF(250, 31) << 1 << -1;
    QTest::newRow("outside the circle, in its square") << QPointF(33, 33) << -1 << -1;
    QTest::newRow("on the edge") << QPointF(150, 51) << -1 << 0;
    QTest::newRow("beside the edge, within reach") << QPointF(150, 54) << -1 << 0;
    QTest::newRow("too far from the edge") << QPointF(150, 60) << -1 << -1;
    QTest::newRow("on the arrowhead") << QPointF(228, 50) << -1 << 0;
    QTest::newRow("on the loop's curve") << QPointF(250, 122) << -1 << 1;
    QTest::newRow("inside the loop") << QPointF(250, 100) << -1 << -1;
  }
  void findsTheStateAndTheEdgeAtAPoint() {
    QFETCH(QPointF, point);
    QFETCH(int, state);
    QFETCH(int, edge);
    const GraphPainter painter(twoStates());
    QCOMPARE(painter.stateAt(point), state);
    QCOMPARE(painter.edgeAt(point, 5), edge);
  }

  // A long diagonal edge whose ends both lie far outside a small exposed
  // rectangle is still painted in it and still found there: the grid holds
  // it in every cell it crosses, not only at its ends.
  void keepsAnEdgeCrossingTheViewWithItsEndsOutside() {
    GraphDrawing drawing;
    drawing.model.states = {1, 2};
    drawing.model.edges = {modelEdge(1, 2, "")};
    drawing.width = 2000;
    drawing.height = 2000;
    drawing.states = {{{20, 20}, 36, 36}, {{1980, 1980}, 36, 36}};
    drawing.edges.push_back(straightEdge({40, 40}, {1960, 1960}));
    const GraphPainter painter(std::make_shared<const GraphDrawing>(std::move(drawing)));

    for (const QRectF exposed : {QRectF(990, 960, 40, 80), QRectF(1296, 1240, 8, 120)}) {
      const double middle = exposed.center().y();
      const QImage image = painted(painter, exposed, 4);
      QVERIFY(isDark(pixelAt(image, {middle, middle}, exposed, 4)));
      QCOMPARE(painter.edgeAt({middle + 1, middle}, 3), 0);
    }
    QCOMPARE(painter.edgeAt({1000, 1100}, 3), -1);
  }

  // A graph of thousands of edges seen whole is drawn from a picture made
  // once: its edges still where they are, in the colours asked for.
  void drawsADenseGraphFromItsOverview() {
    GraphDrawing drawing;
    drawing.model.states = {1, 2, 3};
    drawing.width = 2000;
    drawing.height = 400;
    drawing.states = {{{20, 200}, 36, 36}, {{1980, 200}, 36, 36}, {{1000, 380}, 36, 36}};
    for (int i = 0; i < 9000; ++i) {
      drawing.model.edges.push_back(modelEdge(1, 3, ""));
      drawing.edges.push_back(straightEdge({38, 210}, {990, 365}));
    }
    drawing.model.edges.push_back(modelEdge(1, 2, ""));
    drawing.edges.push_back(straightEdge({38, 200}, {1962, 200}));
    const GraphPainter painter(std::make_shared<const GraphDrawing>(std::move(drawing)));
    const QRectF all = painter.bounds();
    const QImage image = painted(painter, all, 0.25);
    QVERIFY(!isWhite(pixelAt(image, {1500, 200}, all, 0.25)));
    QVERIFY(isWhite(pixelAt(image, {1500, 100}, all, 0.25)));
    QVERIFY(isWhite(pixelAt(image, {1500, 300}, all, 0.25)));

    GraphColours green = GraphColours::forPrint();
    green.edge = Qt::green;
    QImage recoloured(image.size(), QImage::Format_ARGB32_Premultiplied);
    recoloured.fill(Qt::white);
    QPainter onImage(&recoloured);
    onImage.scale(0.25, 0.25);
    onImage.translate(-all.topLeft());
    painter.paint(onImage, all, 0.25, green);
    const QColor edge = pixelAt(recoloured, {1500, 200}, all, 0.25);
    QVERIFY(edge.green() > edge.red() + 40);
  }

  void paletteColoursStayReadable_data() {
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light") << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("dark") << QColor(32, 32, 32) << QColor(240, 240, 240);
  }
  void paletteColoursStayReadable() {
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    const GraphColours colours = GraphColours::fromPalette(palette);
    QCOMPARE(colours.background, base);
    QCOMPARE(colours.edge, text);
    QVERIFY(contrast(colours.label, base) >= 3);
    QVERIFY(contrast(colours.found, base) >= 3);
    QVERIFY(contrast(colours.run, base) >= 3);
    // Labels are told from edges by their hue.
    QVERIFY(colours.label.red() > colours.label.green() + 60);
  }

  void exportsVectorPictures() {
    const std::shared_ptr<const GraphDrawing> drawing = twoStates();
    const QSizeF size = GraphPainter(drawing).bounds().size() + QSizeF(8, 8);

    const Result<QByteArray> svg = exportPicture(*drawing, FileFormat::Svg);
    QVERIFY(svg.ok());
    QSvgRenderer renderer(*svg);
    QVERIFY(renderer.isValid());
    // Measured in points: the view box is the picture's size.
    QCOMPARE(renderer.viewBoxF(), QRectF(QPointF(0, 0), size));
    QVERIFY(svg->contains("<svg"));

    const Result<QByteArray> pdf = exportPicture(*drawing, FileFormat::Pdf);
    QVERIFY(pdf.ok());
    QVERIFY(pdf->startsWith("%PDF"));
    // The page is the picture's size in points.
    const QRegularExpressionMatch page =
        QRegularExpression(QStringLiteral(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])"))
            .match(QString::fromLatin1(*pdf));
    QVERIFY(page.hasMatch());
    QCOMPARE(page.captured(1).toDouble(), size.width());
    QCOMPARE(page.captured(2).toDouble(), size.height());
  }

  void exportsRasterPicturesAtTheResolution_data() {
    QTest::addColumn<FileFormat>("format");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("dpi");
    QTest::newRow("PNG at 72 dpi") << FileFormat::Png << QByteArray("png") << 72;
    QTest::newRow("PNG at 300 dpi") << FileFormat::Png << QByteArray("png") << 300;
    QTest::newRow("JPEG at 144 dpi") << FileFormat::Jpeg << QByteArray("jpeg") << 144;
  }
  void exportsRasterPicturesAtTheResolution() {
    QFETCH(FileFormat, format);
    QFETCH(QByteArray, name);
    QFETCH(int, dpi);
    const std::shared_ptr<const GraphDrawing> drawing = twoStates();
    const QSizeF points = GraphPainter(drawing).bounds().size() + QSizeF(8, 8);
    const Result<QByteArray> bytes = exportPicture(*drawing, format, dpi);
    QVERIFY(bytes.ok());
    QBuffer buffer(const_cast<QByteArray*>(&*bytes));
    QImageReader reader(&buffer);
    QCOMPARE(reader.format(), name);
    const QImage image = reader.read();
    QVERIFY(!image.isNull());
    const QSize expected = (points * dpi / 72.0).toSize();
    QVERIFY(std::abs(image.width() - expected.width()) <= 1);
    QVERIFY(std::abs(image.height() - expected.height()) <= 1);
    QVERIFY(std::abs(image.dotsPerMeterX() - dpi / 0.0254) < 40);
    // White ground, the edge drawn.
    QVERIFY(isWhite(image.pixelColor(2, 2)));
    QVERIFY(isDark(image.pixelColor(
        ((QPointF(120, 50) - GraphPainter(drawing).bounds().topLeft() + QPointF(4, 4)) * dpi / 72.0)
            .toPoint())));
  }

  // A resolution no viewer could open gives a picture of bounded size, the
  // graph's proportions kept.
  void boundsAHugeRasterPicture() {
    const std::shared_ptr<const GraphDrawing> drawing = twoStates();
    const QSizeF points = GraphPainter(drawing).bounds().size() + QSizeF(8, 8);
    const Result<QByteArray> bytes = exportPicture(*drawing, FileFormat::Png, 200000);
    QVERIFY(bytes.ok());
    QImageReader::setAllocationLimit(0);
    QImage image;
    QVERIFY(image.loadFromData(*bytes, "png"));
    QVERIFY(image.width() <= 16000 && image.height() <= 16000);
    QVERIFY(double(image.width()) * image.height() <= 64e6);
    QVERIFY(image.width() > 8000);
    QVERIFY(std::abs(image.width() / double(image.height()) - points.width() / points.height()) <
            0.01);
  }

  void refusesAFormatThatIsNoPicture() {
    const Result<QByteArray> bytes = exportPicture(*twoStates(), FileFormat::Csv);
    QVERIFY(!bytes.ok());
    QVERIFY(!bytes.error().message.empty());
  }
};

QTEST_MAIN(GraphPainterTest)
#include "graph_painter_test.moc"
