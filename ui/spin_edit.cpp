#include "ui/spin_edit.h"

#include <QLineEdit>

namespace kviral {

SpinEdit::SpinEdit(QWidget* parent) : QSpinBox(parent) {
  // Only the text is read-only: the box itself still steps.
  lineEdit()->setReadOnly(true);
}

}  // namespace kviral
