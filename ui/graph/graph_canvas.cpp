#include "ui/graph/graph_canvas.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsScene>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

#include "graphs/graph_hints.h"
#include "ui/common/qt_string.h"
#include "ui/common/readable_colour.h"
#include "ui/graph/graph_item.h"
#include "ui/graph/graph_painter.h"

namespace kviral {

namespace {

// The margin kept around a fitted graph, in pixels of the view.
constexpr int FitMargin = 8;
// How near, in pixels of the view, the pointer must come to an edge.
constexpr double EdgeTolerance = 5;

}  // namespace

GraphCanvas::GraphCanvas(QWidget* parent) : QGraphicsView(parent) {
  setScene(new QGraphicsScene(this));
  // One item paints the whole graph; an index of the scene's is of no use.
  scene()->setItemIndexMethod(QGraphicsScene::NoIndex);
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
  setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
  setAlignment(Qt::AlignCenter);
  setFocusPolicy(Qt::StrongFocus);
  // The picture surface inside the scrolling box; files dropped on the
  // window are the window's.
  viewport()->setObjectName(QStringLiteral("imgGraph"));
  setAcceptDrops(false);
  applyPalette();
}

GraphCanvas::~GraphCanvas() = default;

void GraphCanvas::clear() {
  scene()->clear();
  m_item = nullptr;
  m_message.clear();
  scene()->setSceneRect(QRectF());
  resetTransform();
  m_zoom = 1.0;
  m_fitted = true;
}

void GraphCanvas::setDrawing(std::shared_ptr<const GraphPainter> drawing) {
  clear();
  if (!drawing) {
    viewport()->update();
    return;
  }
  m_item = new GraphItem(std::move(drawing));
  m_item->setColours(GraphColours::fromPalette(palette()));
  scene()->addItem(m_item);
  scene()->setSceneRect(m_item->boundingRect());
  fitToView();
}

std::shared_ptr<const GraphPainter> GraphCanvas::drawing() const {
  return m_item != nullptr ? m_item->shared() : nullptr;
}

void GraphCanvas::setMessage(const QString& text) {
  clear();
  m_message = text;
  viewport()->update();
}

QSize GraphCanvas::pictureSize() const {
  return m_item != nullptr ? m_item->boundingRect().size().toSize() : QSize();
}

void GraphCanvas::selectState(int state) {
  if (m_item != nullptr) m_item->setSelectedState(state);
}

int GraphCanvas::selectedState() const {
  return m_item != nullptr ? m_item->selectedState() : -1;
}

void GraphCanvas::findState(int state) {
  if (m_item == nullptr) return;
  m_item->setFoundState(state);
  centreOnState(state);
}

int GraphCanvas::foundState() const {
  return m_item != nullptr ? m_item->foundState() : -1;
}

void GraphCanvas::centreOnState(int state) {
  if (m_item == nullptr || state < 0) return;
  const GraphDrawing& drawing = m_item->painter().drawing();
  if (std::size_t(state) >= drawing.states.size()) return;
  // Too small to make out: brought to a size where its name reads.
  if (m_zoom < 0.5) applyZoom(1.0, false);
  const Point centre = drawing.states[std::size_t(state)].centre;
  centerOn(centre.x, centre.y);
}

void GraphCanvas::markRun(int state, int edge) {
  if (m_item == nullptr) return;
  m_item->setRunMark(state, edge);
  const GraphDrawing& drawing = m_item->painter().drawing();
  if (state < 0 || std::size_t(state) >= drawing.states.size()) return;
  const DrawnState& shape = drawing.states[std::size_t(state)];
  ensureVisible(QRectF(shape.centre.x - shape.width / 2, shape.centre.y - shape.height / 2,
                       shape.width, shape.height));
}

int GraphCanvas::runState() const {
  return m_item != nullptr ? m_item->marks().current : -1;
}

int GraphCanvas::runEdge() const {
  return m_item != nullptr ? m_item->marks().lastEdge : -1;
}

double GraphCanvas::fittedZoom() const {
  if (m_item == nullptr) return 1.0;
  const QSizeF size = m_item->boundingRect().size();
  const QSize room = viewport()->size() - QSize(2 * FitMargin, 2 * FitMargin);
  if (size.isEmpty() || room.width() <= 0 || room.height() <= 0) return 1.0;
  const double fit = std::min(room.width() / size.width(), room.height() / size.height());
  return std::clamp(fit, MinZoom, 1.0);
}

void GraphCanvas::applyZoom(double zoom, bool fitted) {
  m_fitted = fitted;
  zoom = std::clamp(zoom, MinZoom, MaxZoom);
  if (m_item == nullptr) return;
  setTransform(QTransform::fromScale(zoom, zoom));
  m_zoom = zoom;
  emit zoomChanged(m_zoom);
}

void GraphCanvas::setZoom(double zoom) {
  applyZoom(zoom, false);
}

void GraphCanvas::zoomIn() {
  setZoom(m_zoom * ZoomStep);
}

void GraphCanvas::zoomOut() {
  setZoom(m_zoom / ZoomStep);
}

void GraphCanvas::fitToView() {
  applyZoom(fittedZoom(), true);
  if (m_item != nullptr) centerOn(m_item);
}

void GraphCanvas::showActualSize() {
  setZoom(1.0);
}

int GraphCanvas::stateAt(QPoint viewPoint) const {
  if (m_item == nullptr) return -1;
  return m_item->painter().stateAt(mapToScene(viewPoint));
}

void GraphCanvas::wheelEvent(QWheelEvent* event) {
  if (!event->modifiers().testFlag(Qt::ControlModifier)) {
    QGraphicsView::wheelEvent(event);
    return;
  }
  const int steps = event->angleDelta().y() / 120;
  if (steps != 0) setZoom(m_zoom * std::pow(ZoomStep, steps));
  event->accept();
}

void GraphCanvas::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Plus:
    case Qt::Key_Equal:
      zoomIn();
      return;
    case Qt::Key_Minus:
      zoomOut();
      return;
    case Qt::Key_0:
      fitToView();
      return;
    case Qt::Key_1:
      showActualSize();
      return;
    default:
      QGraphicsView::keyPressEvent(event);
  }
}

void GraphCanvas::resizeEvent(QResizeEvent* event) {
  QGraphicsView::resizeEvent(event);
  if (m_fitted) fitToView();
}

void GraphCanvas::mousePressEvent(QMouseEvent* event) {
  m_pressed = event->button() == Qt::LeftButton;
  m_pressedAt = event->position().toPoint();
  QGraphicsView::mousePressEvent(event);
}

void GraphCanvas::mouseReleaseEvent(QMouseEvent* event) {
  QGraphicsView::mouseReleaseEvent(event);
  if (event->button() != Qt::LeftButton || !m_pressed) return;
  m_pressed = false;
  // A drag pans the graph; only a press and release in one place clicks.
  const QPoint at = event->position().toPoint();
  if ((at - m_pressedAt).manhattanLength() >= QApplication::startDragDistance() ||
      !viewport()->rect().contains(at))
    return;
  const int state = stateAt(at);
  if (state >= 0) {
    selectState(state);
    emit stateClicked(state);
  } else {
    emit clicked();
  }
}

void GraphCanvas::mouseDoubleClickEvent(QMouseEvent* event) {
  const int state = event->button() == Qt::LeftButton ? stateAt(event->position().toPoint()) : -1;
  if (state < 0) {
    QGraphicsView::mouseDoubleClickEvent(event);
    return;
  }
  m_pressed = false;
  emit stateActivated(state);
}

bool GraphCanvas::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip || m_item == nullptr)
    return QGraphicsView::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const GraphPainter& painter = m_item->painter();
  const QPointF at = mapToScene(help->pos());
  std::string hint;
  if (const int state = painter.stateAt(at); state >= 0) {
    hint = stateHint(painter.drawing().model, state);
  } else if (const int edge = painter.edgeAt(at, EdgeTolerance / m_zoom); edge >= 0) {
    hint = edgeHint(painter.drawing().model, edge);
  }
  if (hint.empty()) {
    QToolTip::hideText();
    event->ignore();
  } else {
    QToolTip::showText(help->globalPos(), toQString(hint), viewport());
  }
  return true;
}

void GraphCanvas::changeEvent(QEvent* event) {
  QGraphicsView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) applyPalette();
}

void GraphCanvas::applyPalette() {
  const GraphColours colours = GraphColours::fromPalette(palette());
  setBackgroundBrush(colours.background);
  if (m_item != nullptr) m_item->setColours(colours);
}

void GraphCanvas::paintEvent(QPaintEvent* event) {
  QGraphicsView::paintEvent(event);
  emit painted();
}

void GraphCanvas::drawForeground(QPainter* painter, const QRectF& rect) {
  QGraphicsView::drawForeground(painter, rect);
  if (m_message.isEmpty()) return;
  painter->save();
  painter->resetTransform();
  const QColor base = palette().color(QPalette::Base);
  painter->setPen(readableOn(blended(palette().color(QPalette::PlaceholderText), base), base));
  QFont font = painter->font();
  if (font.pointSizeF() > 0)
    font.setPointSizeF(font.pointSizeF() * 1.2);
  else
    font.setPixelSize(font.pixelSize() * 6 / 5);
  painter->setFont(font);
  painter->drawText(viewport()->rect().adjusted(FitMargin, FitMargin, -FitMargin, -FitMargin),
                    Qt::AlignCenter | Qt::TextWordWrap, m_message);
  painter->restore();
}

}  // namespace kviral
