// A click (left button pressed and released over the same widget) on widgets
// that have no click signal of their own, such as pictures and labels.
#pragma once

#include <QObject>

namespace kviral {

class ClickFilter final : public QObject {
  Q_OBJECT
 public:
  explicit ClickFilter(QObject* parent = nullptr) : QObject(parent) {}

  // Watches widget; the filter must outlive it or be its parent's child.
  void watch(QWidget* widget);

 signals:
  void clicked(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* m_pressed = nullptr;
};

}  // namespace kviral
