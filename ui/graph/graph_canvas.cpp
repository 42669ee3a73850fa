#include "ui/graph/graph_canvas.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSvgRenderer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace kviral {

namespace {

// The margin kept around a fitted graph, in pixels of the view.
constexpr int FitMargin = 8;

}  // namespace

GraphCanvas::GraphCanvas(QWidget* parent)
    : QGraphicsView(parent), m_renderer(new QSvgRenderer(this)) {
  setScene(new QGraphicsScene(this));
  setDragMode(QGraphicsView::ScrollHandDrag);
  setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
  setResizeAnchor(QGraphicsView::AnchorViewCenter);
  setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                 QPainter::SmoothPixmapTransform);
  setBackgroundBrush(QColor(250, 250, 250));
  setAlignment(Qt::AlignCenter);
  setFocusPolicy(Qt::StrongFocus);
  // The picture surface inside the scrolling box; files dropped on the
  // window are the window's.
  viewport()->setObjectName(QStringLiteral("imgGraph"));
  setAcceptDrops(false);
}

GraphCanvas::~GraphCanvas() = default;

void GraphCanvas::clear() {
  scene()->clear();
  m_item = nullptr;
  m_svg.clear();
  m_message.clear();
  scene()->setSceneRect(QRectF());
  resetTransform();
  m_zoom = 1.0;
  m_fitted = true;
}

bool GraphCanvas::setPicture(const QByteArray& svg) {
  clear();
  if (!m_renderer->load(svg) || !m_renderer->isValid() || m_renderer->defaultSize().isEmpty()) {
    m_renderer->load(QByteArray());
    viewport()->update();
    return false;
  }
  m_svg = svg;
  m_item = new QGraphicsSvgItem;
  m_item->setSharedRenderer(m_renderer);
  // Drawing a large graph takes a good part of a second: drawn once per
  // zoom into a cache of the view's pixels, still sharp, and reused while
  // the view repaints.
  m_item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
  scene()->addItem(m_item);
  scene()->setSceneRect(m_item->boundingRect());
  fitToView();
  return true;
}

void GraphCanvas::setMessage(const QString& text) {
  clear();
  m_renderer->load(QByteArray());
  m_message = text;
  viewport()->update();
}

QSize GraphCanvas::pictureSize() const {
  return m_item != nullptr ? m_item->boundingRect().size().toSize() : QSize();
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
  const QPoint moved = event->position().toPoint() - m_pressedAt;
  if (moved.manhattanLength() < QApplication::startDragDistance() &&
      viewport()->rect().contains(event->position().toPoint()))
    emit clicked();
}

void GraphCanvas::drawForeground(QPainter* painter, const QRectF& rect) {
  QGraphicsView::drawForeground(painter, rect);
  if (m_message.isEmpty()) return;
  painter->save();
  painter->resetTransform();
  painter->setPen(QColor(110, 110, 110));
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
