// A count box whose number cannot be typed, only stepped with its buttons,
// the Up and Down keys or the wheel.
#pragma once

#include <QSpinBox>

namespace kviral {

class TSpinEdit final : public QSpinBox {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* Parent = nullptr);
};

}  // namespace kviral
