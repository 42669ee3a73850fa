// The main window fmStateMachine.
//
// It owns the four automata (a TWorkspace) and shows them in six grids: the
// entry grids of the chosen direction are edited, and the processing command
// reads them into the entered automaton, derives the other three in the
// model and writes all four back. The controls come from main_window.ui;
// this class binds them to the handlers below, which stay thin: the grid
// texts live in automaton_grids and cell_text, the cursor rules in
// grid_cursor, the conversions in model/. Every box the user must answer
// goes through IUserDialogs, so tests can answer it.
#pragma once

#include <QMainWindow>
#include <QString>
#include <memory>

#include "model/workspace.h"
#include "ui/user_dialogs.h"

namespace Ui {
class TfmStateMachine;
}

namespace kviral {

class TStringGrid;

class TfmStateMachine final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TfmStateMachine)

 public:
  // Dialogs must outlive the window.
  explicit TfmStateMachine(IUserDialogs& Dialogs, QWidget* Parent = nullptr);
  ~TfmStateMachine() override;

  TWorkspace& GetWorkspace() { return Workspace; }
  IUserDialogs& GetDialogs() { return Dialogs; }
  // The program's folder with a trailing '/', and the base name of the
  // scratch files of the graph commands.
  const QString& GetProgramDir() const { return ProgramDir; }
  const QString& GetTempName() const { return TempName; }
  // The settings of the load and save dialogs, changed by their commands.
  TFileDialogRequest& LoadDialog() { return odlgLoadAutomaton; }
  TFileDialogRequest& SaveDialog() { return sdlgSaveAutomaton; }

  // The grids and the automata (Mealy, Moore and the minimised ones).
  void ShowMealyHeaders();
  void ResizeMealyFromSpinEdits();
  void ShowMealy();
  void ReadMealyGrid();
  void ShowMooreHeaders();
  void ResizeMooreFromSpinEdits();
  void ShowMoore();
  void ReadMooreGrid();
  void ShowMinMealy();
  void ShowMinMoore();

  // The eleven controls that need the tables to come from the last
  // processing run.
  void DisableResultCommands();
  void EnableResultCommands();

 public slots:
  // Sender: the button, menu item or command that asked, which is then told
  // the outcome; nullptr at start-up, which shows no completion message.
  void miProcessAutomatonsClick(QObject* Sender);
  void rbtMealyToMooreClick();
  void miExitClick();
  void bbClearMealyClick();
  void bbClearMooreClick();
  void seMealyStateCountChange();
  void seMooreStateCountChange();
  void sgMealyStatesGetEditText(kviral::TStringGrid* Grid, int Col, int Row, const QString& Text);
  void sgMealyStatesKeyDown(kviral::TStringGrid* Grid, int Key, Qt::KeyboardModifiers Modifiers);
  void sgMealyStatesKeyUp(kviral::TStringGrid* Grid, int Key, Qt::KeyboardModifiers Modifiers);
  void ApplicationEvents1Hint(const QString& Hint);

 protected:
  void closeEvent(QCloseEvent* Event) override;
  // The application-wide hint hook: every status tip of the program.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetUpLook();
  void Connect();
  void FormCreate();
  bool FormCloseQuery();
  void FormClose();
  void SetResultCommandsEnabled(bool Enabled);
  void PlaceOnScreen();

  std::unique_ptr<Ui::TfmStateMachine> ui;
  IUserDialogs& Dialogs;
  TWorkspace Workspace;
  QString ProgramDir;
  QString TempName;
  TFileDialogRequest odlgLoadAutomaton;
  TFileDialogRequest sdlgSaveAutomaton;

  // One editing state for the three entry grids: the cursor at the last key
  // press, and the text of the cell whose edit started last. EditStartGrid
  // is that edit's grid, and nullptr once the cursor has moved since.
  int EditCol = 0;
  int EditRow = 0;
  QString EditStartText;
  TStringGrid* EditStartGrid = nullptr;
};

}  // namespace kviral
