// A graph drawn as a vector picture (SVG): fitted to the view when shown,
// zoomed with Ctrl+wheel, the + and - keys, fit (0) and 100 % (1), panned
// by dragging or with the scroll bars. A left click that is no drag is a
// click. In place of a graph it can show a short text on a light ground.
// The view is the scroll box scrbxImage of the layout, its viewport the
// picture imgGraph.
#pragma once

#include <QByteArray>
#include <QGraphicsView>
#include <QString>

class QGraphicsSvgItem;
class QSvgRenderer;

namespace kviral {

class GraphCanvas final : public QGraphicsView {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(GraphCanvas)

 public:
  static constexpr double MinZoom = 0.02;
  static constexpr double MaxZoom = 8.0;
  static constexpr double ZoomStep = 1.25;

  explicit GraphCanvas(QWidget* parent = nullptr);
  ~GraphCanvas() override;

  // Shows the picture fitted to the view; false, with the view left empty,
  // when svg is no picture Qt can draw.
  bool setPicture(const QByteArray& svg);
  // Shows text in place of any picture.
  void setMessage(const QString& text);

  bool hasPicture() const { return !m_svg.isEmpty(); }
  const QByteArray& picture() const { return m_svg; }
  const QString& message() const { return m_message; }
  // The picture's own size, drawn at 100 %.
  QSize pictureSize() const;

  // 1.0 is 100 %.
  double zoom() const { return m_zoom; }
  // Whether the zoom follows the view's size: the whole graph in view, never
  // enlarged past 100 %.
  bool isFitted() const { return m_fitted; }

 public slots:
  void zoomIn();
  void zoomOut();
  void fitToView();
  void showActualSize();
  void setZoom(double zoom);

 signals:
  void clicked();
  void zoomChanged(double zoom);

 protected:
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void drawForeground(QPainter* painter, const QRectF& rect) override;

 private:
  void clear();
  void applyZoom(double zoom, bool fitted);
  double fittedZoom() const;

  QSvgRenderer* m_renderer;
  QGraphicsSvgItem* m_item = nullptr;
  QByteArray m_svg;
  QString m_message;
  double m_zoom = 1.0;
  bool m_fitted = true;
  QPoint m_pressedAt;
  bool m_pressed = false;
};

}  // namespace kviral
