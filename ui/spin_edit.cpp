#include "ui/spin_edit.h"

#include <QLineEdit>
#include <QWheelEvent>

namespace kviral {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Only the text is read-only: the box itself still steps.
  lineEdit()->setReadOnly(true);
  // The wheel gives no focus either.
  setFocusPolicy(Qt::StrongFocus);
}

void SpinEdit::wheelEvent(QWheelEvent* event) {
  if (!hasFocus()) {
    event->ignore();
    return;
  }
  QSpinBox::wheelEvent(event);
}

}  // namespace kviral
