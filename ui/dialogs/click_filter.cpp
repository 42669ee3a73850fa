#include "ui/dialogs/click_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace kviral {

void TClickFilter::Watch(QWidget* Widget) {
  Widget->installEventFilter(this);
}

bool TClickFilter::eventFilter(QObject* Watched, QEvent* Event) {
  auto* Widget = qobject_cast<QWidget*>(Watched);
  if (Widget == nullptr) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      if (Mouse->button() != Qt::LeftButton) return false;
      Pressed = Widget;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* Mouse = static_cast<QMouseEvent*>(Event);
      if (Mouse->button() != Qt::LeftButton || Pressed != Widget) return false;
      Pressed = nullptr;
      // Consumed, so that a click on a child is not seen again by a watched
      // parent.
      if (Widget->rect().contains(Mouse->position().toPoint())) emit Clicked(Widget);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kviral
