// A count box whose number cannot be typed, only stepped with
// its buttons, the Up and Down keys or the wheel. The wheel steps it only
// while it has the focus: a wheel turned over the window on the way to
// somewhere else must not change a count.
#pragma once

#include <QSpinBox>

namespace kviral {

class SpinEdit final : public QSpinBox {
  Q_OBJECT

 public:
  explicit SpinEdit(QWidget* parent = nullptr);

 protected:
  void wheelEvent(QWheelEvent* event) override;
};

}  // namespace kviral
