#include "ui/common/window_look.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace kviral {

namespace {

QFont fontOf(const QStringList& families, QFont::StyleHint hint, int pixelSize, bool bold = false) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(hint);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

}  // namespace

QFont windowFont(int pixelSize) {
  QFont font = fontOf({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("sans-serif")},
                      QFont::SansSerif, pixelSize);
  // The condensed face where it is installed, else the same width by scaling.
  font.setStretch(90);
  return font;
}

QFont gridFont(int pixelSize) {
  return fontOf({QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Mono"),
                 QStringLiteral("monospace")},
                QFont::TypeWriter, pixelSize);
}

QFont sansFont(int pixelSize, bool bold) {
  return fontOf({QStringLiteral("DejaVu Sans")}, QFont::SansSerif, pixelSize, bold);
}

QFont condensedFont(int pixelSize, bool bold) {
  QFont font = fontOf({QStringLiteral("DejaVu Sans Condensed")}, QFont::SansSerif, pixelSize, bold);
  font.setStretch(QFont::SemiCondensed);
  return font;
}

QFont monoFont(int pixelSize) {
  QFont font = fontOf({QStringLiteral("DejaVu Sans Mono")}, QFont::TypeWriter, pixelSize);
  font.setFixedPitch(true);
  return font;
}

void fitWidthKeepingRight(QWidget& widget) {
  const int wanted = widget.sizeHint().width();
  if (wanted <= widget.width()) return;
  const QRect old = widget.geometry();
  widget.setGeometry(old.right() + 1 - wanted, old.y(), wanted, old.height());
}

void centerOnScreen(QWidget& window) {
  QScreen* screen = window.screen();
  if (window.parentWidget() != nullptr && !window.isVisible()) {
    screen = window.parentWidget()->screen();
  }
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

}  // namespace kviral
