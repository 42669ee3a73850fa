// A count box: its number is typed (taken on Enter or when the focus
// leaves, so that typing 200 is one change, not three) or stepped with its
// buttons, the Up and Down keys, Page Up and Page Down or the wheel. The
// wheel steps it only while it has the focus: a wheel turned over the window
// on the way to somewhere else must not change a count.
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
