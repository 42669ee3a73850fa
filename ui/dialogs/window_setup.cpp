#include "ui/dialogs/window_setup.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

// Q_INIT_RESOURCE must be used outside any namespace.
static void InitResources() {
  Q_INIT_RESOURCE(dialogs);
}

namespace kviral {

void InitDialogResources() {
  InitResources();
}

void FitWidthKeepingRight(QWidget& Widget) {
  const int Wanted = Widget.sizeHint().width();
  if (Wanted <= Widget.width()) return;
  const QRect Old = Widget.geometry();
  Widget.setGeometry(Old.right() + 1 - Wanted, Old.y(), Wanted, Old.height());
}

QFont SansFont(int PixelSize, bool Bold) {
  QFont Font(QStringLiteral("DejaVu Sans"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setPixelSize(PixelSize);
  Font.setBold(Bold);
  return Font;
}

QFont CondensedFont(int PixelSize, bool Bold) {
  QFont Font(QStringLiteral("DejaVu Sans Condensed"));
  Font.setStyleHint(QFont::SansSerif);
  Font.setStretch(QFont::SemiCondensed);
  Font.setPixelSize(PixelSize);
  Font.setBold(Bold);
  return Font;
}

QFont MonoFont(int PixelSize) {
  QFont Font(QStringLiteral("DejaVu Sans Mono"));
  Font.setStyleHint(QFont::TypeWriter);
  Font.setFixedPitch(true);
  Font.setPixelSize(PixelSize);
  return Font;
}

void CenterOnScreen(QWidget& Window) {
  QScreen* Screen = Window.screen();
  if (Window.parentWidget() != nullptr && !Window.isVisible()) {
    Screen = Window.parentWidget()->screen();
  }
  if (Screen == nullptr) Screen = QGuiApplication::primaryScreen();
  if (Screen == nullptr) return;
  QRect Frame = Window.frameGeometry();
  Frame.moveCenter(Screen->availableGeometry().center());
  Window.move(Frame.topLeft());
}

}  // namespace kviral
