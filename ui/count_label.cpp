#include "ui/count_label.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

namespace kviral {

namespace {

// Narrower than this the letters would no longer read well; the spin edit
// may then cover the end of the part.
constexpr qreal MinimumSqueeze = 0.8;

}  // namespace

void TCountLabel::FitAround(const QWidget& SpinEdit) {
  PrefixWidth = SpinEdit.x() - x() - 1;
  BraceX = SpinEdit.geometry().right() + 3 - x();
  update();
}

void TCountLabel::paintEvent(QPaintEvent* Event) {
  const QString Caption = text();
  const qsizetype Blank = Caption.indexOf(QLatin1Char(' '));
  if (PrefixWidth <= 0 || Blank < 0) {
    QLabel::paintEvent(Event);
    return;
  }
  const QString Prefix = Caption.left(Blank);
  const QString Rest = Caption.mid(Blank).trimmed();
  const qreal Width = QFontMetricsF(font()).horizontalAdvance(Prefix);
  const qreal Squeeze = Width > PrefixWidth ? qMax(MinimumSqueeze, PrefixWidth / Width) : 1.0;
  const Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter;

  QPainter Painter(this);
  Painter.save();
  Painter.scale(Squeeze, 1.0);
  style()->drawItemText(&Painter, QRect(0, 0, qCeil(Width) + 1, height()), Align, palette(),
                        isEnabled(), Prefix, QPalette::WindowText);
  Painter.restore();
  style()->drawItemText(&Painter, QRect(BraceX, 0, width() - BraceX, height()), Align, palette(),
                        isEnabled(), Rest, QPalette::WindowText);
}

}  // namespace kviral
