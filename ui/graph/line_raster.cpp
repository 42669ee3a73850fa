/*
 * Rasterises segments into a coverage mask of one byte per pixel and colours the mask once at the
 * end. line clips each segment to a rectangle two pixels inside the mask and steps along the
 * longer axis one pixel at a time. It keeps the other coordinate in 16.16 fixed point and either
 * splits coverage between two neighbouring pixels, saturating at 255, or sets one pixel full.
 * wideLine lays several such lines side by side. blendInto composites the mask over an existing
 * image and image makes a new premultiplied one, both through a 256-entry table of the colour at
 * each coverage.
 */
#include "ui/graph/line_raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace kviral {

namespace {

// colour at each share of a pixel, premultiplied.
std::array<QRgb, 256> shadesOf(const QColor& colour) {
  std::array<QRgb, 256> shades{};
  for (int c = 0; c < 256; ++c) {
    QColor shade = colour;
    // Alpha scales with coverage: c = 255 keeps the colour's own alpha, and c = 128 on an opaque
    // colour gives about 0.502.
    shade.setAlphaF(colour.alphaF() * static_cast<float>(c) / 255);
    shades[static_cast<std::size_t>(c)] = qPremultiply(shade.rgba());
  }
  return shades;
}

// x * a / 255 on each byte of a premultiplied pixel.
QRgb byteMul(QRgb x, unsigned a) {
  // The two bytes selected by the mask are multiplied in one word with room for each product;
  // adding t >> 8 and the rounding term, then shifting by 8, approximates division by 255.
  QRgb t = (x & 0xff00ffU) * a;
  t = ((t + ((t >> 8) & 0xff00ffU) + 0x800080U) >> 8) & 0xff00ffU;
  // The alpha and green bytes are shifted down and treated the same way; the final mask returns
  // them to their places.
  x = ((x >> 8) & 0xff00ffU) * a;
  x = (x + ((x >> 8) & 0xff00ffU) + 0x800080U) & 0xff00ff00U;
  return x | t;
}

void add(std::uint8_t& pixel, unsigned coverage) {
  // Saturates where lines cross, so 200 plus 100 gives 255 rather than wrapping.
  pixel = static_cast<std::uint8_t>(std::min(255U, pixel + coverage));
}

}  // namespace

bool clipLine(QPointF& a, QPointF& b, const QRectF& r) {
  const double dx = b.x() - a.x();
  const double dy = b.y() - a.y();
  // The segment is a + t(b - a) for t in [0, 1]; a negative p enters across that edge and raises
  // t0, a positive one leaves and lowers t1. With a = (-10, 5), b = (10, 5) and r from x = 0, p =
  // -20 and q = -10 give t0 = 0.5, so a becomes (0, 5).
  const std::array<double, 4> p = {-dx, dx, -dy, dy};
  const std::array<double, 4> q = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(),
                                   r.bottom() - a.y()};
  double t0 = 0;
  double t1 = 1;
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge: wholly outside it, or unconstrained by it.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t0 > t1) return false;
  }
  // Copied because a is overwritten before b is computed from it.
  const QPointF start = a;
  a = start + t0 * QPointF(dx, dy);
  b = start + t1 * QPointF(dx, dy);
  return true;
}

LineRaster::LineRaster(QSize size)
    : m_width(size.width()),
      m_height(size.height()),
      m_mask(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(std::max(m_height, 0))),
      m_clip(2, 2, m_width - 5, m_height - 5) {}

void LineRaster::line(QPointF a, QPointF b, bool smooth) {
  // Below six pixels the clip rectangle is empty or inverted.
  if (m_width < 6 || m_height < 6 || !clipLine(a, b, m_clip)) return;
  // Swapping the axes makes the loop run along the longer one, giving one sample per step with no
  // gaps.
  const bool steep = std::abs(b.y() - a.y()) > std::abs(b.x() - a.x());
  double x0 = steep ? a.y() : a.x();
  double y0 = steep ? a.x() : a.y();
  double x1 = steep ? b.y() : b.x();
  double y1 = steep ? b.x() : b.y();
  if (x0 > x1) {
    std::swap(x0, x1);
    std::swap(y0, y1);
  }
  // y in 16.16 fixed point: its fraction is the lower pixel's share.
  const double gradient = x1 - x0 > 1e-9 ? (y1 - y0) / (x1 - x0) : 0;
  const int first = static_cast<int>(std::lround(x0));
  const int last = static_cast<int>(std::lround(x1));
  // The 0.5 shift puts pixel centres at whole values: y = 3.75 becomes 3.25, so row 3 gets 191 and
  // row 4 gets 64.
  auto y = static_cast<std::int64_t>((y0 + gradient * (first - x0) - 0.5) * 65536.0);
  const std::int64_t step = std::llround(gradient * 65536.0);
  // Lines are clipped two pixels inside the mask, so row and row + 1 lie
  // in it whatever the rounding.
  const std::ptrdiff_t along = steep ? m_width : 1;
  const std::ptrdiff_t across = steep ? 1 : m_width;
  std::uint8_t* const mask = m_mask.data();
  if (smooth) {
    for (int x = first; x <= last; ++x, y += step) {
      std::uint8_t* pixel = mask + x * along + (y >> 16) * across;
      const auto below = static_cast<unsigned>((y >> 8) & 0xff);
      add(pixel[0], 255 - below);
      add(pixel[across], below);
    }
  } else {
    // Adding half a pixel back selects the single pixel that y lies in, instead of splitting
    // coverage.
    y += 0x8000;
    for (int x = first; x <= last; ++x, y += step) mask[x * along + (y >> 16) * across] = 255;
  }
}

void LineRaster::wideLine(QPointF a, QPointF b, double width) {
  const QPointF along = b - a;
  const double length = std::hypot(along.x(), along.y());
  const int count = static_cast<int>(std::ceil(width));
  // Widths up to one pixel, or a segment of zero length, draw as one smooth line.
  if (count <= 1 || length <= 0) {
    line(a, b, true);
    return;
  }
  const QPointF across(-along.y() / length, along.x() / length);
  const double gap = width / count;
  for (int k = 0; k < count; ++k) {
    // Strands are centred on the segment: width 2.5 gives three strands about 0.833 apart, at
    // offsets -0.833, 0 and 0.833.
    const QPointF offset = across * ((k - (count - 1) / 2.0) * gap);
    line(a + offset, b + offset, true);
  }
}

void LineRaster::blendInto(QImage& image, const QColor& colour) const {
  const std::array<QRgb, 256> shades = shadesOf(colour);
  for (int row = 0; row < m_height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(row));
    const std::uint8_t* coverage = m_mask.data() + static_cast<std::ptrdiff_t>(row) * m_width;
    for (int x = 0; x < m_width; ++x) {
      // Pixels no line touched keep the image's own value.
      if (coverage[x] == 0) continue;
      const QRgb shade = shades[coverage[x]];
      // Source-over: the premultiplied shade plus the destination scaled by the shade's inverse
      // alpha.
      line[x] = shade + byteMul(line[x], 255 - qAlpha(shade));
    }
  }
}

QImage LineRaster::image(const QColor& colour) const {
  QImage result(m_width, m_height, QImage::Format_ARGB32_Premultiplied);
  // A failed allocation gives a null image, returned as it is.
  if (result.isNull()) return result;
  const std::array<QRgb, 256> shades = shadesOf(colour);
  for (int row = 0; row < m_height; ++row) {
    auto* line = reinterpret_cast<QRgb*>(result.scanLine(row));
    const std::uint8_t* coverage = m_mask.data() + static_cast<std::ptrdiff_t>(row) * m_width;
    int x = 0;
    // Most of the mask is empty: eight bytes at a time where it is.
    for (; x + 8 <= m_width; x += 8) {
      std::uint64_t eight = 0;
      std::memcpy(&eight, coverage + x, sizeof eight);
      // Eight empty coverage bytes become transparent pixels without a table lookup.
      if (eight == 0) {
        std::fill(line + x, line + x + 8, QRgb(0));
        continue;
      }
      for (int k = x; k < x + 8; ++k) line[k] = shades[coverage[k]];
    }
    // Handles the columns left over when the width is not a multiple of eight.
    for (; x < m_width; ++x) line[x] = shades[coverage[x]];
  }
  return result;
}

}  // namespace kviral
