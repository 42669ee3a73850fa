// One-pixel lines rasterised into a coverage mask, a byte a pixel, and
// coloured into an image at the end: antialiased by Wu's algorithm, or
// solid where there are so many that a pixel's share no longer shows. Some
// 2 ns a pixel where QPainter's hairlines take 10 to 30: the graph painter
// draws its edges with it.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace kviral {

// Clips the segment to r (Liang and Barsky); false when nothing is left.
bool clipLine(QPointF& a, QPointF& b, const QRectF& r);

class LineRaster {
 public:
  explicit LineRaster(QSize size);

  void line(QPointF a, QPointF b, bool smooth);
  // A line width pixels wide: parallel one-pixel lines at most a pixel
  // apart, whose shares add up across it.
  void wideLine(QPointF a, QPointF b, double width);

  // The mask in colour over image, which is of the mask's size, RGB32 or
  // premultiplied ARGB32.
  void blendInto(QImage& image, const QColor& colour) const;
  // The mask in colour, premultiplied, transparent where no line passed.
  QImage image(const QColor& colour) const;

 private:
  int m_width;
  int m_height;
  std::vector<std::uint8_t> m_mask;
  QRectF m_clip;
};

}  // namespace kviral
