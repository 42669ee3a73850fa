#include "ui/synthesis/karnaugh_view.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"

namespace kviral {

namespace {

// The room for the row labels and the column labels, in cells.
constexpr double LabelCells = 1.6;
// Lines of the legend under the map.
constexpr int LegendGap = 8;

// How far inside its cells a group's outline runs, as a share of a cell, so
// that groups sharing cells stay apart.
double inset(std::size_t group) {
  return 0.08 + 0.06 * static_cast<double>(group % 4);
}

}  // namespace

KarnaughView::KarnaughView(QWidget* parent) : QWidget(parent) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
}

void KarnaughView::setPicture(std::optional<MapPicture> picture) {
  m_picture = std::move(picture);
  updateGeometry();
  update();
}

QColor KarnaughView::groupColour(std::size_t group) const {
  QColor colour(toQString(mapGroupColour(group)));
  const QColor base = palette().color(QPalette::Base);
  // On a dark base the reports' colours, made for white paper, are lifted.
  if (base.lightnessF() < 0.5 && colour.lightnessF() < 0.6) colour = colour.lighter(160);
  return colour;
}

int KarnaughView::cellSide() const {
  const int fontSide = fontMetrics().height() * 2 + 4;
  if (!m_picture) return fontSide;
  const double across = m_picture->columns() + LabelCells;
  const double down = m_picture->rows() + LabelCells;
  const int legend =
      (static_cast<int>(m_picture->groups.size()) + 1) * fontMetrics().height() + LegendGap;
  const int fit =
      static_cast<int>(std::min((width() - 8) / across, (height() - legend - 8) / down));
  return std::clamp(fit, fontSide, fontSide * 3);
}

QPointF KarnaughView::origin() const {
  const double side = cellSide();
  return {4 + LabelCells * side, 4 + LabelCells * side};
}

QRectF KarnaughView::outline(std::size_t group, const MapRectangle& rectangle) const {
  const double side = cellSide();
  const double gap = inset(group) * side;
  return QRectF(origin() + QPointF(rectangle.column * side, rectangle.row * side),
                QSizeF(rectangle.columns * side, rectangle.rows * side))
      .adjusted(gap, gap, -gap, -gap);
}

QSize KarnaughView::sizeHint() const {
  if (!m_picture) return minimumSizeHint();
  const int side = fontMetrics().height() * 3;
  const int legend =
      (static_cast<int>(m_picture->groups.size()) + 1) * fontMetrics().height() + LegendGap;
  return {static_cast<int>((m_picture->columns() + LabelCells) * side) + 8,
          static_cast<int>((m_picture->rows() + LabelCells) * side) + legend + 8};
}

QSize KarnaughView::minimumSizeHint() const {
  return {fontMetrics().height() * 8, fontMetrics().height() * 8};
}

void KarnaughView::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor text = palette().color(QPalette::Text);
  if (!m_picture) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                     qtr("Карты Карно нет: у функции больше %1 переменных").arg(MaxMapVariables));
    return;
  }
  const MapPicture& map = *m_picture;
  const double side = cellSide();
  const QPointF at = origin();
  const QRectF grid(at, QSizeF(map.columns() * side, map.rows() * side));

  painter.setPen(text);
  painter.drawText(QRectF(4, 4, LabelCells * side - 4, LabelCells * side - 4),
                   Qt::AlignCenter | Qt::TextWordWrap,
                   toQString(map.rowAxis) + QStringLiteral(" \\ ") + toQString(map.columnAxis));
  for (int column = 0; column < map.columns(); ++column) {
    painter.drawText(QRectF(at.x() + column * side, at.y() - side * 0.7, side, side * 0.7),
                     Qt::AlignCenter,
                     toQString(map.columnLabels[static_cast<std::size_t>(column)]));
  }
  QPen gridPen(palette().color(QPalette::Mid));
  gridPen.setWidthF(1);
  for (int row = 0; row < map.rows(); ++row) {
    painter.setPen(text);
    painter.drawText(QRectF(at.x() - side * 0.9, at.y() + row * side, side * 0.8, side),
                     Qt::AlignRight | Qt::AlignVCenter,
                     toQString(map.rowLabels[static_cast<std::size_t>(row)]));
    for (int column = 0; column < map.columns(); ++column) {
      const QRectF cell(at.x() + column * side, at.y() + row * side, side, side);
      painter.setPen(gridPen);
      painter.drawRect(cell);
      painter.setPen(text);
      painter.drawText(cell, Qt::AlignCenter, QString(QLatin1Char(map.cell(row, column))));
    }
  }
  for (std::size_t g = 0; g < map.groups.size(); ++g) {
    QPen pen(groupColour(g));
    pen.setWidthF(2.5);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const MapRectangle& rectangle : map.groups[g].rectangles)
      painter.drawRoundedRect(outline(g, rectangle), side * 0.2, side * 0.2);
  }
  // The legend: the signal, then each product in its colour.
  const int line = fontMetrics().height();
  double y = grid.bottom() + LegendGap;
  painter.setPen(text);
  painter.drawText(QPointF(4, y + fontMetrics().ascent()),
                   qtr("Карта Карно %1").arg(toQString(map.name)));
  for (std::size_t g = 0; g < map.groups.size(); ++g) {
    y += line;
    const QRectF swatch(6, y + 2, line * 1.5, line - 4);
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
