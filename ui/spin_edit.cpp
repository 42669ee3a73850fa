#include "ui/spin_edit.h"

#include <QLineEdit>

namespace kviral {

TSpinEdit::TSpinEdit(QWidget* Parent) : QSpinBox(Parent) {
  // Only the text is read-only: the box itself still steps.
  lineEdit()->setReadOnly(true);
}

}  // namespace kviral
