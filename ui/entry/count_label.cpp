#include "ui/entry/count_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace kviral {

namespace {

// Narrower than this the letters would no longer read well; the spin edit
// may then cover the end of the part.
constexpr qreal MinimumSqueeze = 0.8;

}  // namespace

void CountLabel::fitAround(const QWidget& spinEdit) {
  m_prefixWidth = spinEdit.x() - x() - 1;
  m_braceX = spinEdit.geometry().right() + 3 - x();
  update();
}

void CountLabel::paintEvent(QPaintEvent* event) {
  const QString caption = text();
  const qsizetype blank = caption.indexOf(QLatin1Char(' '));
  if (m_prefixWidth <= 0 || blank < 0) {
    QLabel::paintEvent(event);
    return;
  }
  const QString prefix = caption.left(blank);
  const QString rest = caption.mid(blank).trimmed();
  const qreal width = QFontMetricsF(font()).horizontalAdvance(prefix);
  const qreal squeeze = width > m_prefixWidth ? qMax(MinimumSqueeze, m_prefixWidth / width) : 1.0;
  // drawItemText takes the flags as an int.
  const auto align = static_cast<int>(Qt::AlignLeft | Qt::AlignVCenter);

  QPainter painter(this);
  painter.save();
  painter.scale(squeeze, 1.0);
  style()->drawItemText(&painter, QRect(0, 0, qCeil(width) + 1, height()), align, palette(),
                        isEnabled(), prefix, QPalette::WindowText);
  painter.restore();
  style()->drawItemText(&painter, QRect(m_braceX, 0, this->width() - m_braceX, height()), align,
                        palette(), isEnabled(), rest, QPalette::WindowText);
}

}  // namespace kviral
