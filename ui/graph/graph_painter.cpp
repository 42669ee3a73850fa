#include "ui/graph/graph_painter.h"

#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>

#include "graphs/dot_writer.h"
#include "ui/common/readable_colour.h"
#include "ui/graph/line_raster.h"

namespace kviral {

namespace {

// Text is 12 points high in the scene, as dot's default font is 14.
constexpr double FontPoints = 12;
// Below this height on screen a text is a smudge: it is left out.
constexpr double MinTextPixels = 4;
// More labels than this in view overlap into a blot; they appear as the
// view closes in.
constexpr int LabelBudget = 1500;
// Nor are they shown when together they would cover more than the view:
// they would lie over each other. (Their boxes are generous: a graph whose
// labels cover half the view still reads.)
constexpr double LabelCover = 1;
// So many arrowheads in view crowd round their states into a blot too:
// the edges then run to their tips.
constexpr int ArrowBudget = 1500;
constexpr double ArrowHalfWidth = 3.5;  // dot's normal arrowhead
constexpr double EdgePoints = 1;
// On screen edges are drawn by our own rasteriser as antialiased lines a
// pixel wide, at any zoom: ten times faster than QPainter's hairlines, and
// a wide stroke would cost its width again. Outlines of states stay as
// thin, at most this wide.
constexpr double MaxOutlinePixels = 2;
// Lines of more pixels than this in all are drawn solid, which is faster.
constexpr double SmoothLinePixels = 2e6;
// Above this many edges in view, and at a scale the overview resolves, the
// edges come from the cached overview picture.
constexpr int OverviewEdges = 8000;
constexpr int OverviewSide = 4096;
// Pieces of a Bézier segment in the index, for hit tests and culling.
constexpr int IndexPieces = 8;
// How far a drawn edge reaches beside its path: the arrowhead and the pen.
constexpr double EdgeReach = ArrowHalfWidth + EdgePoints;

QPointF toQt(Point p) {
  return {p.x, p.y};
}

QPointF bezier(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d, double t) {
  const double s = 1 - t;
  return s * s * s * a + 3 * s * s * t * b + 3 * s * t * t * c + t * t * t * d;
}

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
  const QPointF ab = b - a;
  const double length = QPointF::dotProduct(ab, ab);
  const double t = length > 0 ? std::clamp(QPointF::dotProduct(p - a, ab) / length, 0.0, 1.0) : 0;
  const QPointF d = p - (a + t * ab);
  return std::hypot(d.x(), d.y());
}

// Whether the control points lie on the chord: a straight edge.
bool isFlat(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d,
            double tolerance) {
  return distanceToSegment(b, a, d) <= tolerance && distanceToSegment(c, a, d) <= tolerance;
}

QFont sceneFont() {
  QFont font;
  font.setPixelSize(static_cast<int>(FontPoints));
  return font;
}

// An edge's three labels, which = 0, 1, 2: at its middle, its tail, its
// head; their texts in the model, their places in the drawing.
constexpr int LabelPlaces = 3;
const std::string& labelText(const GraphEdge& edge, int which) {
  return which == 0 ? edge.label : which == 1 ? edge.tailLabel : edge.headLabel;
}
const std::optional<Point>& labelPlace(const DrawnEdge& edge, int which) {
  return which == 0 ? edge.label : which == 1 ? edge.tailLabel : edge.headLabel;
}

QString stateName(const GraphModel& model, std::size_t index) {
  return QString::fromStdString(dot::stateName(model.states[index]));
}

}  // namespace

GraphColours GraphColours::fromPalette(const QPalette& palette) {
  GraphColours colours;
  colours.background = palette.color(QPalette::Base);
  const QColor& base = colours.background;
  colours.state = readableOn(palette.color(QPalette::Text), base);
  colours.initial = readableOn(palette.color(QPalette::Link), base, LineContrast);
  colours.edge = colours.state;
  // Beyond the least contrast, so that a marked state's tint leaves its
  // Moore mark readable.
  colours.label = readableOn(QColor(210, 20, 20), base, 7);
  colours.selected = readableOn(palette.color(QPalette::Highlight), base, LineContrast);
  colours.found = readableOn(QColor(230, 120, 0), base, LineContrast);
  colours.run = readableOn(QColor(0, 160, 60), base, LineContrast);
  return colours;
}

GraphColours GraphColours::forPrint() {
  return {Qt::white,         Qt::black,           QColor(0, 0, 200),   Qt::black,
          QColor(200, 0, 0), QColor(0, 120, 215), QColor(230, 120, 0), QColor(0, 150, 50)};
}

QColor GraphColours::markFill(const QColor& mark, int alpha) const {
  const QColor fill = tintBehind(mark, background, state, alpha);
  return tintBehind(fill, background, label, fill.alpha());
}

struct GraphPainter::Index {
  QRectF bounds;
  // Each edge's path flattened, its arrow's tip included, for hit tests and
  // the grid: points[start[e] .. start[e + 1]).
  std::vector<QPointF> points;
  std::vector<int> start;
  std::vector<QRectF> edgeBoxes;
  // Labels: the box a label may cover, at most (its text is measured only
  // when drawn), its edge and which of its three texts.
  struct Label {
    QRectF box;
    int edge;
    int which;
  };
  std::vector<Label> labels;

  // A uniform grid over bounds: cell c holds the edges whose flattened path
  // comes within EdgeReach of it, cellEdges[cellStart[c] .. cellStart[c + 1]).
  double cell = 1;
  int columns = 1;
  int rows = 1;
  std::vector<int> cellStart;
  std::vector<int> cellEdges;

  // The overview: all the edges drawn once at a fixed resolution, and that
  // picture halved level by level, each made when first wanted.
  struct Overview {
    QColor colour;
    double resolution = 0;  // pixels per point of level 0
    std::vector<QImage> levels;
  };
  mutable Overview overview;

  int column(double x) const {
    return std::clamp(static_cast<int>(std::floor((x - bounds.left()) / cell)), 0, columns - 1);
  }
  int row(double y) const {
    return std::clamp(static_cast<int>(std::floor((y - bounds.top()) / cell)), 0, rows - 1);
  }

  // Calls visit(cell) for every cell the segment comes within reach of:
  // column by column, the rows its stretch over that column spans.
  template <typename Visit>
  void cellsOf(QPointF a, QPointF b, double reach, Visit visit) const {
    if (a.x() > b.x()) std::swap(a, b);
    const int first = column(a.x() - reach);
    const int last = column(b.x() + reach);
    for (int c = first; c <= last; ++c) {
      const double left = std::max(a.x(), bounds.left() + c * cell - reach);
      const double right = std::min(b.x(), bounds.left() + (c + 1) * cell + reach);
      double y0 = a.y();
      double y1 = b.y();
      if (b.x() - a.x() > 1e-9) {
        const double slope = (b.y() - a.y()) / (b.x() - a.x());
        y0 = a.y() + slope * (std::clamp(left, a.x(), b.x()) - a.x());
        y1 = a.y() + slope * (std::clamp(right, a.x(), b.x()) - a.x());
      }
      const int top = row(std::min(y0, y1) - reach);
      const int bottom = row(std::max(y0, y1) + reach);
      for (int r = top; r <= bottom; ++r) visit(r * columns + c);
    }
  }

  template <typename Visit>
  void segmentsOf(int edge, Visit visit) const {
    for (int i = start[edge]; i + 1 < start[edge + 1]; ++i) visit(points[i], points[i + 1]);
  }

  explicit Index(const GraphDrawing& drawing);

  // The edges that may show in rect, ascending, each once.
  std::vector<int> edgesIn(const QRectF& rect) const;
};

GraphPainter::Index::Index(const GraphDrawing& drawing) {
  bounds = QRectF(0, 0, drawing.width, drawing.height);
  for (const DrawnState& state : drawing.states)
    bounds |= QRectF(state.centre.x - state.width / 2, state.centre.y - state.height / 2,
                     state.width, state.height);

  const std::size_t edgeCount = drawing.edges.size();
  start.reserve(edgeCount + 1);
  edgeBoxes.reserve(edgeCount);
  for (std::size_t e = 0; e < edgeCount; ++e) {
    const DrawnEdge& edge = drawing.edges[e];
    start.push_back(static_cast<int>(points.size()));
    if (!edge.path.empty()) points.push_back(toQt(edge.path.front()));
    for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3) {
      const QPointF a = toQt(edge.path[i - 1]);
      const QPointF b = toQt(edge.path[i]);
      const QPointF c = toQt(edge.path[i + 1]);
      const QPointF d = toQt(edge.path[i + 2]);
      if (!isFlat(a, b, c, d, 0.1))
        for (int k = 1; k < IndexPieces; ++k)
          points.push_back(bezier(a, b, c, d, static_cast<double>(k) / IndexPieces));
      points.push_back(d);
    }
    if (edge.arrowTip) points.push_back(toQt(*edge.arrowTip));
    QRectF box;
    const auto first = points.begin() + start.back();
    if (first != points.end()) {
      const auto [left, right] = std::minmax_element(
          first, points.end(), [](QPointF p, QPointF q) { return p.x() < q.x(); });
      const auto [top, bottom] = std::minmax_element(
          first, points.end(), [](QPointF p, QPointF q) { return p.y() < q.y(); });
      box = QRectF(QPointF(left->x(), top->y()), QPointF(right->x(), bottom->y()))
                .adjusted(-EdgeReach, -EdgeReach, EdgeReach, EdgeReach);
      bounds |= box;
    }
    edgeBoxes.push_back(box);

    // A label's box from its longest line at a generous 0.7 em a character.
    for (int which = 0; which < LabelPlaces; ++which) {
      const std::optional<Point>& place = labelPlace(edge, which);
      if (!place || e >= drawing.model.edges.size()) continue;
      const std::string& text = labelText(drawing.model.edges[e], which);
      if (text.empty()) continue;
      std::size_t longest = 0;
      std::size_t lines = 0;
      for (std::size_t from = 0; from <= text.size(); ++lines) {
        const std::size_t end = std::min(text.find('\n', from), text.size());
        longest = std::max(longest, end - from);
        from = end + 1;
      }
      const double width = static_cast<double>(longest) * FontPoints * 0.7 + FontPoints;
      const double height = static_cast<double>(lines) * FontPoints * 1.4;
      const QPointF at = toQt(*place);
      const QRectF covered(at.x() - width / 2, at.y() - height / 2, width, height);
      labels.push_back({covered, static_cast<int>(e), which});
      bounds |= covered;
    }
  }
  start.push_back(static_cast<int>(points.size()));

  // About 64 cells a side: a long edge lies in a few dozen of them.
  cell = std::max({bounds.width(), bounds.height(), 1.0}) / 64;
  cell = std::max(cell, 8.0);
  columns = std::max(1, static_cast<int>(std::ceil(bounds.width() / cell)));
  rows = std::max(1, static_cast<int>(std::ceil(bounds.height() / cell)));
  const std::size_t cellCount = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  // Two passes, counting and then filling; an edge is added to a cell once,
  // since its segments are visited one after another.
  std::vector<int> lastEdge(cellCount, -1);
  cellStart.assign(cellCount + 1, 0);
  for (int e = 0; e < static_cast<int>(edgeCount); ++e)
    segmentsOf(e, [&](QPointF a, QPointF b) {
      cellsOf(a, b, EdgeReach, [&](int c) {
        if (lastEdge[c] == e) return;
        lastEdge[c] = e;
        ++cellStart[c + 1];
      });
    });
  for (std::size_t c = 0; c < cellCount; ++c) cellStart[c + 1] += cellStart[c];
  cellEdges.resize(static_cast<std::size_t>(cellStart.back()));
  std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
  std::fill(lastEdge.begin(), lastEdge.end(), -1);
  for (int e = 0; e < static_cast<int>(edgeCount); ++e)
    segmentsOf(e, [&](QPointF a, QPointF b) {
      cellsOf(a, b, EdgeReach, [&](int c) {
        if (lastEdge[c] == e) return;
        lastEdge[c] = e;
        cellEdges[static_cast<std::size_t>(fill[c]++)] = e;
      });
    });
}

std::vector<int> GraphPainter::Index::edgesIn(const QRectF& rect) const {
  const int edgeCount = static_cast<int>(edgeBoxes.size());
  std::vector<int> found;
  if (rect.contains(bounds)) {
    found.resize(static_cast<std::size_t>(edgeCount));
    for (int e = 0; e < edgeCount; ++e) found[static_cast<std::size_t>(e)] = e;
    return found;
  }
  if (!rect.intersects(bounds)) return found;
  std::vector<char> seen(static_cast<std::size_t>(edgeCount), 0);
  const int left = column(rect.left());
  const int right = column(rect.right());
  const int top = row(rect.top());
  const int bottom = row(rect.bottom());
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) {
      const int index = r * columns + c;
      for (int i = cellStart[index]; i < cellStart[index + 1]; ++i) {
        const int e = cellEdges[static_cast<std::size_t>(i)];
        if (seen[static_cast<std::size_t>(e)] ||
            !edgeBoxes[static_cast<std::size_t>(e)].intersects(rect))
          continue;
        seen[static_cast<std::size_t>(e)] = 1;
        found.push_back(e);
      }
    }
  std::sort(found.begin(), found.end());
  return found;
}

GraphPainter::GraphPainter(std::shared_ptr<const GraphDrawing> drawing)
    : m_drawing(std::move(drawing)), m_index(std::make_unique<Index>(*m_drawing)) {}

GraphPainter::~GraphPainter() = default;

QRectF GraphPainter::bounds() const {
  return m_index->bounds;
}

namespace {

// One paint: the painter, the scale and what the detail allows.
struct Paint {
  QPainter& painter;
  const GraphDrawing& drawing;
  const GraphColours& colours;
  double scale;
  bool full;  // an exported picture: everything, as vectors
  QRectF exposed;

  bool textShown() const { return full || FontPoints * scale >= MinTextPixels; }
};

// The arrowhead of edge: a triangle from its last point to its tip.
QPolygonF arrowhead(const DrawnEdge& edge) {
  const QPointF base = toQt(edge.path.back());
  const QPointF tip = toQt(*edge.arrowTip);
  const QPointF along = tip - base;
  const double length = std::hypot(along.x(), along.y());
  if (length <= 0) return {};
  const QPointF across(-along.y() / length * ArrowHalfWidth, along.x() / length * ArrowHalfWidth);
  return QPolygonF({tip, base + across, base - across});
}

// How near, in pixels, the lines stay to a curve: a quarter pixel, or a
// pixel when so many edges are in view that one more piece each costs a
// frame.
constexpr double FineTolerance = 0.25;
constexpr double CoarseTolerance = 1;

// Device lines of edge's path: flat segments as one line, curves in pieces
// within tolerance pixels of them; segments wholly outside view are left
// out (a curve lies within its control points).
template <typename Line>
void edgeLines(const DrawnEdge& edge, const QTransform& transform, bool withTip, const QRectF& view,
               double tolerance, Line line) {
  if (edge.path.empty()) return;
  QPointF from = transform.map(toQt(edge.path.front()));
  for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3) {
    const QPointF b = transform.map(toQt(edge.path[i]));
    const QPointF c = transform.map(toQt(edge.path[i + 1]));
    const QPointF d = transform.map(toQt(edge.path[i + 2]));
    const auto [left, right] = std::minmax({from.x(), b.x(), c.x(), d.x()});
    const auto [top, bottom] = std::minmax({from.y(), b.y(), c.y(), d.y()});
    if (right < view.left() || left > view.right() || bottom < view.top() || top > view.bottom()) {
      // Out of view.
    } else if (isFlat(from, b, c, d, tolerance)) {
      line(from, d);
    } else {
      // Wang's bound: pieces enough to stay within tolerance.
      const QPointF bend1 = from - 2 * b + c;
      const QPointF bend2 = b - 2 * c + d;
      const double bend =
          std::max(std::hypot(bend1.x(), bend1.y()), std::hypot(bend2.x(), bend2.y()));
      const int pieces =
          std::clamp(static_cast<int>(std::ceil(std::sqrt(0.75 * bend / tolerance))), 2, 64);
      QPointF previous = from;
      for (int k = 1; k <= pieces; ++k) {
        const QPointF next = bezier(from, b, c, d, static_cast<double>(k) / pieces);
        line(previous, next);
        previous = next;
      }
    }
    from = d;
  }
  if (withTip && edge.arrowTip) line(from, transform.map(toQt(*edge.arrowTip)));
}

QPainterPath edgePath(const DrawnEdge& edge) {
  QPainterPath path;
  if (edge.path.empty()) return path;
  path.moveTo(toQt(edge.path.front()));
  for (std::size_t i = 1; i + 2 < edge.path.size(); i += 3)
    path.cubicTo(toQt(edge.path[i]), toQt(edge.path[i + 1]), toQt(edge.path[i + 2]));
  return path;
}

// Whether edge has an arrowhead that may show in exposed.
bool arrowheadNear(const DrawnEdge& edge, const QRectF& exposed) {
  const QRectF near =
      exposed.adjusted(-2 * EdgeReach, -2 * EdgeReach, 2 * EdgeReach, 2 * EdgeReach);
  return edge.arrowTip && !edge.path.empty() && near.contains(toQt(*edge.arrowTip));
}

void drawArrowheads(const Paint& paint, const std::vector<int>& edges) {
  paint.painter.setPen(Qt::NoPen);
  paint.painter.setBrush(paint.colours.edge);
  for (const int e : edges) {
    const DrawnEdge& edge = paint.drawing.edges[static_cast<std::size_t>(e)];
    if (!arrowheadNear(edge, paint.exposed)) continue;
    const QPolygonF triangle = arrowhead(edge);
    if (!triangle.isEmpty()) paint.painter.drawConvexPolygon(triangle);
  }
}

// The edges through our rasteriser into an image of the device rectangle
// target, laid over the painter's device at its pixel ratio. Antialiased
// unless so many pixels are drawn that the speed matters more, or always.
void rasterEdges(const Paint& paint, const std::vector<int>& edges, bool arrows,
                 const QRect& target, bool alwaysSmooth) {
  const QPaintDevice* device = paint.painter.device();
  const double ratio = device ? device->devicePixelRatioF() : 1.0;
  QTransform transform = paint.painter.transform();
  transform *= QTransform::fromTranslate(-target.left(), -target.top());
  transform *= QTransform::fromScale(ratio, ratio);
  const QSize size = (QSizeF(target.size()) * ratio).toSize();
  const QRectF view(QPointF(0, 0), QSizeF(size));
  std::vector<QLineF> lines;
  double pixels = 0;
  const double tolerance =
      static_cast<int>(edges.size()) > OverviewEdges ? CoarseTolerance : FineTolerance;
  for (const int e : edges)
    edgeLines(paint.drawing.edges[static_cast<std::size_t>(e)], transform, !arrows, view, tolerance,
              [&](QPointF a, QPointF b) {
                if (!clipLine(a, b, view)) return;
                lines.emplace_back(a, b);
                pixels += std::max(std::abs(b.x() - a.x()), std::abs(b.y() - a.y()));
              });
  LineRaster raster(size);
  const bool smooth = alwaysSmooth || pixels <= SmoothLinePixels;
  // A pixel of the window wide: as many of a dense screen's pixels as make
  // one, so that edges look as they do on a plain screen beside the states'
  // outlines, which Qt scales.
  const double width = std::round(ratio);
  for (const QLineF& line : lines) {
    if (width > 1)
      raster.wideLine(line.p1(), line.p2(), width);
    else
      raster.line(line.p1(), line.p2(), smooth);
  }
  QImage layer = raster.image(paint.colours.edge);
  if (layer.isNull()) return;
  if (arrows) {
    QPainter onLayer(&layer);
    onLayer.setRenderHint(QPainter::Antialiasing);
    onLayer.setTransform(transform);
    drawArrowheads({onLayer, paint.drawing, paint.colours, paint.scale, false, paint.exposed},
                   edges);
  }
  layer.setDevicePixelRatio(ratio);
  paint.painter.save();
  paint.painter.resetTransform();
  paint.painter.drawImage(target.topLeft(), layer);
  paint.painter.restore();
}

// An exported raster picture's edges, a point wide: QPainter takes minutes
// to stroke tens of thousands of long edges at 300 dpi, our rasteriser
// seconds. image is the painter's device, unturned, at ratio 1.
void rasterIntoImage(const Paint& paint, const std::vector<int>& edges, QImage& image) {
  const QTransform transform = paint.painter.transform();
  const QRectF view(QPointF(0, 0), QSizeF(image.size()));
  const double width = paint.scale * EdgePoints;
  LineRaster raster(image.size());
  for (const int e : edges)
    edgeLines(paint.drawing.edges[static_cast<std::size_t>(e)], transform, false, view,
              FineTolerance, [&](QPointF a, QPointF b) { raster.wideLine(a, b, width); });
  raster.blendInto(image, paint.colours.edge);
  drawArrowheads(paint, edges);
}

// The edges with QPainter's strokes: an exported picture's as curves.
void strokeEdges(const Paint& paint, const std::vector<int>& edges, bool arrows) {
  QPainter& painter = paint.painter;
  painter.setBrush(Qt::NoBrush);
  if (paint.full) {
    QPen pen(paint.colours.edge, EdgePoints);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const int e : edges) {
      const DrawnEdge& edge = paint.drawing.edges[static_cast<std::size_t>(e)];
      if (edge.path.empty()) continue;
      painter.drawPath(edgePath(edge));
      if (!arrows && edge.arrowTip) painter.drawLine(toQt(edge.path.back()), toQt(*edge.arrowTip));
    }
  } else {
    // Under a turned transform, which the window never sets: Qt's hairlines.
    QPen pen(paint.colours.edge, 1);
    pen.setCosmetic(true);
    painter.setPen(pen);
    std::vector<QLineF> lines;
    for (const int e : edges)
      edgeLines(paint.drawing.edges[static_cast<std::size_t>(e)], QTransform(), !arrows,
                paint.exposed.adjusted(-EdgeReach, -EdgeReach, EdgeReach, EdgeReach),
                FineTolerance / paint.scale,
                [&lines](QPointF a, QPointF b) { lines.emplace_back(a, b); });
    painter.drawLines(lines.data(), static_cast<int>(lines.size()));
  }
  if (arrows) drawArrowheads(paint, edges);
}

// The edge a run took last, thick in the run's colour over the others,
// whatever the detail: it is what the eye follows.
void drawRunEdge(const Paint& paint, const DrawnEdge& edge) {
  if (edge.path.empty()) return;
  QPainter& painter = paint.painter;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  const double width = paint.full ? 2.5 : std::max(2.5, 3 / paint.scale);
  QPen pen(paint.colours.run, width);
  pen.setCapStyle(Qt::FlatCap);
  painter.setPen(pen);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(edgePath(edge));
  if (edge.arrowTip) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(paint.colours.run);
    const QPolygonF triangle = arrowhead(edge);
    if (!triangle.isEmpty()) painter.drawConvexPolygon(triangle);
  }
  painter.restore();
}

void drawText(QPainter& painter, QPointF centre, const QString& text) {
  painter.drawText(QRectF(centre, QSizeF(0, 0)), Qt::AlignCenter | Qt::TextDontClip, text);
}

// The painter's device when it is an image our rasteriser can draw into
// directly.
QImage* rasterDevice(QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (!device || device->devType() != QInternal::Image || painter.hasClipping()) return nullptr;
  auto* image = static_cast<QImage*>(device);
  const QImage::Format format = image->format();
  if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied)
    return nullptr;
  return image->devicePixelRatio() == 1 ? image : nullptr;
}

}  // namespace

void GraphPainter::paint(QPainter& painter, const QRectF& exposed, double scale,
                         const GraphColours& colours, const GraphMarks& marks,
                         Detail detail) const {
  const GraphDrawing& drawing = *m_drawing;
  const bool full = detail == Detail::Full;
  const Paint paint{painter, drawing, colours, scale, full, exposed};
  painter.save();
  const std::vector<int> edges = m_index->edgesIn(exposed);

  // The arrowhead is ten points long or so.
  const bool arrows =
      full || (scale * 10 >= MinTextPixels &&
               std::count_if(edges.begin(), edges.end(), [&](int e) {
                 return arrowheadNear(drawing.edges[static_cast<std::size_t>(e)], exposed);
               }) <= ArrowBudget);
  const QTransform& transform = painter.transform();
  const bool axisAligned = transform.type() <= QTransform::TxScale;
  QRect target = transform.mapRect(exposed).toAlignedRect();
  if (const QPaintDevice* device = painter.device())
    target &= QRect(0, 0, device->width(), device->height());
  const double overviewResolution = std::min(
      1.5, OverviewSide / std::max({m_index->bounds.width(), m_index->bounds.height(), 1.0}));
  if (!full && axisAligned && static_cast<int>(edges.size()) > OverviewEdges &&
      scale <= overviewResolution) {
    drawOverview(painter, exposed, scale, colours, overviewResolution);
  } else if (!full && axisAligned) {
    if (!target.isEmpty()) rasterEdges(paint, edges, arrows, target, false);
  } else if (QImage* image = rasterDevice(painter); image && axisAligned) {
    painter.setRenderHint(QPainter::Antialiasing);
    rasterIntoImage(paint, edges, *image);
  } else {
    painter.setRenderHint(QPainter::Antialiasing);
    strokeEdges(paint, edges, arrows);
  }

  if (marks.lastEdge >= 0 && marks.lastEdge < static_cast<int>(drawing.edges.size()))
    drawRunEdge(paint, drawing.edges[static_cast<std::size_t>(marks.lastEdge)]);

  // Labels, unless too small or too many to read.
  painter.setRenderHint(QPainter::TextAntialiasing);
  if (paint.textShown()) {
    std::vector<const Index::Label*> shown;
    double covered = 0;
    for (const Index::Label& label : m_index->labels)
      if (label.box.intersects(exposed)) {
        shown.push_back(&label);
        covered += label.box.width() * label.box.height();
      }
    if (full || (static_cast<int>(shown.size()) <= LabelBudget &&
                 covered <= LabelCover * exposed.width() * exposed.height())) {
      painter.setFont(sceneFont());
      painter.setPen(colours.label);
      for (const Index::Label* label : shown) {
        const auto edge = static_cast<std::size_t>(label->edge);
        drawText(painter, toQt(*labelPlace(drawing.edges[edge], label->which)),
                 QString::fromStdString(labelText(drawing.model.edges[edge], label->which)));
      }
    }
  }

  // States over the edges' ends.
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setFont(sceneFont());
  const bool moore = drawing.model.kind == AutomatonKind::Moore;
  // An outline of points width: so in print, on screen between that many
  // pixels and twice as many.
  const auto outlineWidth = [full, scale](double points) {
    return full ? points : std::clamp(points * scale, points, MaxOutlinePixels * points) / scale;
  };
  for (std::size_t i = 0; i < drawing.states.size() && i < drawing.model.states.size(); ++i) {
    const DrawnState& state = drawing.states[i];
    const QPointF centre = toQt(state.centre);
    const QRectF shape(centre.x() - state.width / 2, centre.y() - state.height / 2, state.width,
                       state.height);
    if (!shape.adjusted(-4, -4, 4, 4).intersects(exposed)) continue;
    const int index = static_cast<int>(i);
    QColor outline = drawing.model.states[i] == 1 ? colours.initial : colours.state;
    double width = outlineWidth(EdgePoints);
    QColor fill = colours.background;
    // A mark tints the state over its background and thickens its outline.
    const auto mark = [&](const QColor& colour, double points, int alpha) {
      outline = colour;
      width = outlineWidth(points);
      fill = colours.markFill(colour, alpha);
      painter.setPen(Qt::NoPen);
      painter.setBrush(colours.background);
      painter.drawEllipse(shape);
    };
    if (index == marks.current) mark(colours.run, 4, 110);
    if (index == marks.selected) mark(colours.selected, 3, 90);
    if (index == marks.found) {
      outline = colours.found;
      width = outlineWidth(3);
    }
    QPen pen(outline, width);
    painter.setPen(pen);
    painter.setBrush(fill);
    painter.drawEllipse(shape);
    if (!paint.textShown()) continue;
    const QString name = stateName(drawing.model, i);
    if (moore && i < drawing.model.marks.size()) {
      painter.setPen(colours.state);
      drawText(painter, centre - QPointF(0, FontPoints * 0.6), name);
      painter.setPen(colours.label);
      drawText(painter, centre + QPointF(0, FontPoints * 0.6),
               QString::fromStdString(drawing.model.marks[i]));
    } else {
      painter.setPen(colours.state);
      drawText(painter, centre, name);
    }
  }
  painter.restore();
}

void GraphPainter::drawOverview(QPainter& painter, const QRectF& exposed, double scale,
                                const GraphColours& colours, double resolution) const {
  Index::Overview& overview = m_index->overview;
  if (overview.colour != colours.edge || overview.resolution != resolution) {
    overview = {colours.edge, resolution, {}};
  }
  // The smallest level still as fine as the scale; drawn at most halved.
  std::size_t level = 0;
  while (resolution / std::pow(2.0, static_cast<double>(level + 1)) >= scale && level < 6) ++level;
  if (overview.levels.size() <= level) overview.levels.resize(level + 1);
  QImage& image = overview.levels[level];
  const QRectF& bounds = m_index->bounds;
  const double levelResolution = resolution / std::pow(2.0, static_cast<double>(level));
  if (image.isNull()) {
    const QSize size = (bounds.size() * levelResolution).toSize().expandedTo(QSize(1, 1));
    image = QImage(size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return;
    image.fill(Qt::transparent);
    QPainter onImage(&image);
    onImage.scale(levelResolution, levelResolution);
    onImage.translate(-bounds.topLeft());
    const int edgeCount = static_cast<int>(m_drawing->edges.size());
    std::vector<int> edges(static_cast<std::size_t>(edgeCount));
    for (int e = 0; e < edgeCount; ++e) edges[static_cast<std::size_t>(e)] = e;
    const Paint paint{onImage, *m_drawing, colours, levelResolution, false, bounds};
    // Made once, so antialiased however dense.
    rasterEdges(paint, edges, levelResolution * 10 >= MinTextPixels, QRect(QPoint(0, 0), size),
                true);
  }
  const QRectF source((exposed.intersected(bounds).topLeft() - bounds.topLeft()) * levelResolution,
                      exposed.intersected(bounds).size() * levelResolution);
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(exposed.intersected(bounds), image, source);
  painter.restore();
}

QRectF GraphPainter::runMarkBox(int state, int edge) const {
  QRectF box;
  if (state >= 0 && std::size_t(state) < m_drawing->states.size()) {
    const DrawnState& shape = m_drawing->states[std::size_t(state)];
    box = QRectF(shape.centre.x - shape.width / 2, shape.centre.y - shape.height / 2, shape.width,
                 shape.height);
  }
  if (edge >= 0 && std::size_t(edge) < m_index->edgeBoxes.size())
    box |= m_index->edgeBoxes[std::size_t(edge)];
  return box;
}

int GraphPainter::stateAt(QPointF point) const {
  int best = -1;
  double nearest = 1;
  const GraphDrawing& drawing = *m_drawing;
  for (std::size_t i = 0; i < drawing.states.size(); ++i) {
    const DrawnState& state = drawing.states[i];
    if (state.width <= 0 || state.height <= 0) continue;
    const double dx = (point.x() - state.centre.x) / (state.width / 2);
    const double dy = (point.y() - state.centre.y) / (state.height / 2);
    const double distance = dx * dx + dy * dy;
    if (distance <= nearest) {
      nearest = distance;
      best = static_cast<int>(i);
    }
  }
  return best;
}

int GraphPainter::edgeAt(QPointF point, double tolerance) const {
  const QRectF around(point.x() - tolerance, point.y() - tolerance, 2 * tolerance, 2 * tolerance);
  int best = -1;
  double nearest = tolerance;
  for (const int e : m_index->edgesIn(around))
    m_index->segmentsOf(e, [&](QPointF a, QPointF b) {
      const double distance = distanceToSegment(point, a, b);
      if (distance <= nearest) {
        nearest = distance;
        best = e;
      }
    });
  return best;
}

}  // namespace kviral
