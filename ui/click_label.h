// A label that reports a double click.
#pragma once

#include <QLabel>

namespace kviral {

class TClickLabel final : public QLabel {
  Q_OBJECT

 public:
  explicit TClickLabel(QWidget* Parent = nullptr) : QLabel(Parent) {}

 signals:
  void DoubleClicked();

 protected:
  void mouseDoubleClickEvent(QMouseEvent* Event) override;
};

}  // namespace kviral
