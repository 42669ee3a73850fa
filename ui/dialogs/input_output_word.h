// The output-word dialog: the user types an input word and sees at once the
// output word the Mealy automaton gives for it, from state 1.
#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class TfmInputOutputWord;
}

namespace kviral {

class IUserDialogs;
class TMealyAutomaton;

class TfmInputOutputWord final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TfmInputOutputWord)

 public:
  // Translates with Mealy (the window's workspace automaton); the help box
  // goes through Dialogs. Both must outlive the dialog. Every translation
  // leaves Mealy in the state reached.
  TfmInputOutputWord(TMealyAutomaton& Mealy, IUserDialogs& Dialogs, QWidget* Parent = nullptr);
  ~TfmInputOutputWord() override;

 public slots:
  void edInputWordChange();
  void FormActivate();
  void cbxFormatOutClick();
  void bbHelpClick();
  void bbCloseClick();

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  std::unique_ptr<Ui::TfmInputOutputWord> ui;
  TMealyAutomaton& Mealy;
  IUserDialogs& Dialogs;
};

}  // namespace kviral
