// A push button that carries out a command, as QToolButton::setDefaultAction
// has a tool button do, while keeping its own text and tooltip: the window's
// buttons are worded apart from the menu items of the same commands.
#pragma once

#include <QPointer>
#include <QPushButton>

class QAction;

namespace kviral {

class ActionButton : public QPushButton {
  Q_OBJECT

 public:
  using QPushButton::QPushButton;

  // A click triggers action, and the button is enabled while it is.
  void setDefaultAction(QAction* action);
  QAction* defaultAction() const { return m_action; }

 private:
  QPointer<QAction> m_action;
  QMetaObject::Connection m_follows;
  QMetaObject::Connection m_triggers;
};

}  // namespace kviral
