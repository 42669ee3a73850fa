/*
 * Turns a left press and release on the same watched widget into a clicked signal, remembering the
 * pressed widget between the two events.
 */
#include "ui/common/click_filter.h"

#include <QMouseEvent>
#include <QWidget>

namespace kviral {

void ClickFilter::watch(QWidget* widget) {
  widget->installEventFilter(this);
}

bool ClickFilter::eventFilter(QObject* watched, QEvent* event) {
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton) return false;
      // The press is consumed too, so a watched parent never records it; a release over a
      // different widget emits nothing.
      m_pressed = widget;
      return true;
    }
    case QEvent::MouseButtonRelease: {
      const auto* mouse = static_cast<QMouseEvent*>(event);
      if (mouse->button() != Qt::LeftButton || m_pressed != widget) return false;
      m_pressed = nullptr;
      // Consumed, so that a click on a child is not seen again by a watched
      // parent.
      if (widget->rect().contains(mouse->position().toPoint())) emit clicked(widget);
      return true;
    }
    default:
      return false;
  }
}

}  // namespace kviral
