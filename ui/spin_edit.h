// A count box (TSpinEdit) whose number cannot be typed, only stepped with
// its buttons, the Up and Down keys or the wheel.
#pragma once

#include <QSpinBox>

namespace kviral {

class SpinEdit final : public QSpinBox {
  Q_OBJECT

 public:
  explicit SpinEdit(QWidget* parent = nullptr);
};

}  // namespace kviral
