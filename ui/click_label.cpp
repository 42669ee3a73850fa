/*
 * Emits DoubleClicked on a left double click, then lets QLabel handle the event as usual.
 */
#include "ui/click_label.h"

#include <QMouseEvent>

namespace kviral {

void TClickLabel::mouseDoubleClickEvent(QMouseEvent* Event) {
  if (Event->button() == Qt::LeftButton) emit DoubleClicked();
  QLabel::mouseDoubleClickEvent(Event);
}

}  // namespace kviral
