#include "ui/entry/spin_edit.h"

#include <QWheelEvent>

#include "model/automaton.h"

namespace kviral {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  setKeyboardTracking(false);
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
