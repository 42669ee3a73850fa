/*
 * Binds a push button to an action while keeping its own text: the button follows the action's
 * enabled state, and a click triggers the action.
 */
#include "ui/common/action_button.h"

#include <QAction>

namespace kviral {

void ActionButton::setDefaultAction(QAction* action) {
  disconnect(m_follows);
  disconnect(m_triggers);
  m_action = action;
  if (!action) return;
  setEnabled(action->isEnabled());
  m_follows = connect(action, &QAction::enabledChanged, this, &QWidget::setEnabled);
  m_triggers = connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
}

}  // namespace kviral
