#include "ui/window_look.h"

#include <QStringList>

namespace kviral {

namespace {

QFont FontOf(const QStringList& Families, QFont::StyleHint Hint, int PixelSize) {
  QFont Font;
  Font.setFamilies(Families);
  Font.setStyleHint(Hint);
  Font.setPixelSize(PixelSize);
  return Font;
}

}  // namespace

QFont WindowFont(int PixelSize) {
  QFont Font = FontOf({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("sans-serif")},
                      QFont::SansSerif, PixelSize);
  // The condensed face where it is installed, else the same width by scaling.
  Font.setStretch(90);
  return Font;
}

QFont GridFont(int PixelSize) {
  return FontOf({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("monospace")},
                QFont::TypeWriter, PixelSize);
}

}  // namespace kviral
