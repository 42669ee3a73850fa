#include "ui/entry/spin_edit.h"

#include <QLineEdit>
#include <QWheelEvent>

#include "model/automaton.h"

namespace kviral {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Only the text is read-only: the box itself still steps.
  lineEdit()->setReadOnly(true);
  // Every count of an automaton; Page Up and Page Down step by ten.
  setRange(1, MaxTableSize);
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
