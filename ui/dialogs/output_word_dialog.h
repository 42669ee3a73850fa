// The output-word dialog: the user types an input word and
// sees at once the output word the Mealy automaton gives for it, from
// state 1.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class OutputWordDialog;
}

namespace kviral {

class UserDialogs;
class MealyAutomaton;

class OutputWordDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(OutputWordDialog)

 public:
  // Translates with mealy (the window's workspace automaton, read when the
  // word changes); the help box goes through dialogs. Both must outlive the
  // dialog.
  OutputWordDialog(const MealyAutomaton& mealy, UserDialogs& dialogs, QWidget* parent = nullptr);
  ~OutputWordDialog() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void translate();
  void showHelp();

  std::unique_ptr<Ui::OutputWordDialog> m_ui;
  const MealyAutomaton& m_mealy;
  UserDialogs& m_dialogs;
};

}  // namespace kviral
