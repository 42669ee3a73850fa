/*
 * Paints a MapPicture. The axis names sit in a corner split by a diagonal, next to the column and
 * row labels. Each cell shows one character, each group's rectangles get a rounded outline, and a
 * legend below names the signal and each group's product. All geometry comes from origin and
 * cellSide. origin leaves room for the widest row label and for two text lines above the grid.
 * cellSide fits square cells into the widget within limits set by the font. outline, sizeFor and
 * paintEvent all build on these two, so they agree for a given size and font. Without a picture,
 * the absent text is drawn centred instead.
 */
#include "ui/synthesis/karnaugh_view.h"

#include <QPainter>
#include <algorithm>

#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"

namespace kviral {

namespace {

// Room around the picture and between the map and its legend.
constexpr int Margin = 4;
constexpr int LegendGap = 8;

}  // namespace

// The Base role with auto fill gives the map a view's background, the same colour groupColour
// measures contrast against.
KarnaughView::KarnaughView(QWidget* parent) : QWidget(parent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void KarnaughView::setPicture(std::optional<MapPicture> picture, const QString& absent) {
  m_picture = std::move(picture);
  // The absent text is kept only when there is no picture, so absentText is empty while a map is
  // shown.
  m_absent = m_picture ? QString() : absent;
  // The size hints depend on the picture's rows, columns, labels and group count, so the layout
  // must ask again.
  updateGeometry();
  update();
}

QColor KarnaughView::groupColour(std::size_t group) const {
  // The reports' hues, made for white paper, read on any base.
  return readableOn(QColor(toQString(mapGroupColour(group))), palette().color(QPalette::Base),
                    LineContrast);
}

int KarnaughView::legendHeight() const {
  const int groups = m_picture ? static_cast<int>(m_picture->groups.size()) : 0;
  // One text line for the title, one per group, then the gap under the grid; e.g. 3 groups with a
  // 16-pixel line give 4*16+8 = 72.
  return (groups + 1) * fontMetrics().height() + LegendGap;
}

int KarnaughView::cellSide() const {
  // With a 16-pixel font line this is 36, so cells range from 36 to 108 pixels.
  const int fontSide = fontMetrics().height() * 2 + 4;
  if (!m_picture) return fontSide;
  const QPointF at = origin();
  // Cells are square, so the side is the smaller of the fits across and down. For example, 400
  // free pixels over 4 columns and 200 over 2 rows both give 100, which the clamp then keeps
  // within fontSide and three times fontSide.
  const double across = (width() - at.x() - Margin * 2) / m_picture->columns();
  const double down = (height() - at.y() - legendHeight() - Margin * 2) / m_picture->rows();
  return std::clamp(static_cast<int>(std::min(across, down)), fontSide, fontSide * 3);
}

QPointF KarnaughView::origin() const {
  const QFontMetrics metrics = fontMetrics();
  // The width of "000" is the floor for the label column, and the only width used when there is no
  // picture.
  int left = metrics.horizontalAdvance(QStringLiteral("000"));
  if (m_picture) {
    left = std::max(left, metrics.horizontalAdvance(toQString(m_picture->rowAxis)));
    for (const std::string& label : m_picture->rowLabels)
      left = std::max(left, metrics.horizontalAdvance(toQString(label)));
  }
  // The grid begins 12 pixels right of the widest row label. The 2.5 lines above it hold the
  // column axis name, with the column labels drawn 1.2 lines above the grid.
  return {Margin + left + 12.0, Margin + metrics.height() * 2.5};
}

QRectF KarnaughView::outline(std::size_t group, const MapRectangle& rectangle) const {
  const double side = cellSide();
  // The outline shrinks on every side by a fraction of the cell side that depends on the group.
  const double gap = mapGroupInset(group) * side;
  return QRectF(origin() + QPointF(rectangle.column * side, rectangle.row * side),
                QSizeF(rectangle.columns * side, rectangle.rows * side))
      .adjusted(gap, gap, -gap, -gap);
}

QSize KarnaughView::sizeHint() const {
  // Prefers cells three lines tall, while minimumSizeHint uses fontSide, the lower bound of
  // cellSide's clamp.
  return sizeFor(fontMetrics().height() * 3);
}

QSize KarnaughView::minimumSizeHint() const {
  // The smallest cells the map is drawn with: a scroll area shows the rest.
  return sizeFor(fontMetrics().height() * 2 + 4);
}

QSize KarnaughView::sizeFor(int side) const {
  // An eight-line square leaves room for the wrapped absent text.
  if (!m_picture) return {fontMetrics().height() * 8, fontMetrics().height() * 8};
  const QPointF at = origin();
  // This inverts cellSide's fit: at this size, the fit across and down each comes to about side,
  // short only by the truncation of origin.
  return {static_cast<int>(at.x()) + m_picture->columns() * side + Margin * 2,
          static_cast<int>(at.y()) + m_picture->rows() * side + legendHeight() + Margin * 2};
}

void KarnaughView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor text = palette().color(QPalette::Text);
  if (!m_picture) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect().adjusted(Margin, Margin, -Margin, -Margin),
                     Qt::AlignCenter | Qt::TextWordWrap, m_absent);
    return;
  }
  const MapPicture& map = *m_picture;
  const double side = cellSide();
  const QPointF at = origin();
  const QRectF grid(at, QSizeF(map.columns() * side, map.rows() * side));

  // The corner, cut by a diagonal: the row variables below it, the column
  // variables above.
  const int line = fontMetrics().height();
  // The corner spans from the margins to the grid's origin, so the diagonal and the row axis name
  // fill the room that origin reserved.
  const QRectF corner(QPointF(Margin, Margin), at);
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawLine(corner.topLeft(), corner.bottomRight());
  painter.setPen(text);
  painter.drawText(corner, Qt::AlignLeft | Qt::AlignBottom, toQString(map.rowAxis));
  // The column axis name goes right-aligned in the top line, over a strip that reaches the grid's
  // right edge.
  painter.drawText(QRectF(corner.left(), corner.top(), grid.right() - corner.left(), line),
                   Qt::AlignRight | Qt::AlignTop, toQString(map.columnAxis));
  for (int column = 0; column < map.columns(); ++column) {
    painter.drawText(QRectF(at.x() + column * side, at.y() - line * 1.2, side, line),
                     Qt::AlignCenter,
                     toQString(map.columnLabels[static_cast<std::size_t>(column)]));
  }
  QPen gridPen(palette().color(QPalette::Mid));
  gridPen.setWidthF(1);
  for (int row = 0; row < map.rows(); ++row) {
    painter.setPen(text);
    painter.drawText(QRectF(Margin, at.y() + row * side, at.x() - Margin - 6, side),
                     Qt::AlignRight | Qt::AlignVCenter,
                     toQString(map.rowLabels[static_cast<std::size_t>(row)]));
    for (int column = 0; column < map.columns(); ++column) {
      const QRectF cell(at.x() + column * side, at.y() + row * side, side, side);
      painter.setPen(gridPen);
      painter.drawRect(cell);
      painter.setPen(text);
      // map.cell yields one character per cell, shown through Latin-1.
      painter.drawText(cell, Qt::AlignCenter, QString(QLatin1Char(map.cell(row, column))));
    }
  }
  // Groups are drawn after all cells, so the outlines lie over grid lines and values, and with no
  // brush the values stay readable.
  for (std::size_t g = 0; g < map.groups.size(); ++g) {
    QPen pen(groupColour(g));
    pen.setWidthF(2.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const MapRectangle& rectangle : map.groups[g].rectangles)
      painter.drawRoundedRect(outline(g, rectangle), side * 0.2, side * 0.2);
  }
  // The legend: the signal, then each product in its colour.
  double y = grid.bottom() + LegendGap;
  painter.setPen(text);
  painter.drawText(QPointF(Margin, y + fontMetrics().ascent()),
                   qtr("Карта Карно %1").arg(toQString(map.name)));
  for (std::size_t g = 0; g < map.groups.size(); ++g) {
    y += line;
    // The swatch is a rounded box 1.5 lines wide, in the same pen as the group's outline.
    const QRectF swatch(Margin + 2, y + 2, line * 1.5, line - 4);
    QPen pen(groupColour(g));
    pen.setWidthF(2.5);
    painter.setPen(pen);
    painter.drawRoundedRect(swatch, 3, 3);
    painter.setPen(text);
    painter.drawText(QPointF(swatch.right() + 6, y + fontMetrics().ascent()),
                     toQString(map.groups[g].product));
  }
}

}  // namespace kviral
