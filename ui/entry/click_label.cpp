#include "ui/entry/click_label.h"

#include <QMouseEvent>

namespace kviral {

void ClickLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) emit doubleClicked();
  QLabel::mouseDoubleClickEvent(event);
}

}  // namespace kviral
