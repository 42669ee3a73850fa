// A click (left button pressed and released over the same widget) on widgets
// that have no click signal of their own, such as pictures and labels.
#pragma once

#include <QObject>

namespace kviral {

class TClickFilter final : public QObject {
  Q_OBJECT
 public:
  explicit TClickFilter(QObject* Parent = nullptr) : QObject(Parent) {}

  // Watches Widget; the filter must outlive it or be its parent's child.
  void Watch(QWidget* Widget);

 signals:
  void Clicked(QWidget* Widget);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  QWidget* Pressed = nullptr;
};

}  // namespace kviral
