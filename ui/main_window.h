// The main window fmStateMachine.
//
// It owns the four automata (a TWorkspace) and shows them in six grids: the
// entry grids of the chosen direction are edited, and the processing command
// reads them into the entered automaton, derives the other three in the
// model and writes all four back. The controls come from main_window.ui;
// this class binds them to the handlers below, which stay thin: the grid
// texts live in automaton_grids and cell_text, the cursor rules in
// grid_cursor, the conversions in model/, the files in files/, the graph
// descriptions in graphs/ and the picture of the graphs tab in
// TGraphDisplay. Every box the user must answer goes through IUserDialogs,
// and the renderer and the desktop are seams as well, so tests can stand in
// for all of them.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <memory>

#include "model/workspace.h"
#include "ui/user_dialogs.h"

namespace Ui {
class TfmStateMachine;
}

namespace kviral {

class IGraphRenderer;
class IUrlOpener;
class TGraphDisplay;
class TStringGrid;
class TfmAbout;
class TfmFullScreenGraph;
class TfmInputOutputWord;

// What the window uses outside itself. Each left empty is the program's own:
// the folder of the executable, Graphviz `dot`, the desktop's browser. The
// renderer and the opener must outlive the window.
struct TMainWindowSetup {
  // Where the placeholder picture and the help page lie and the graph files
  // are written; with or without the trailing '/'.
  QString ProgramDir;
  IGraphRenderer* Renderer = nullptr;
  IUrlOpener* UrlOpener = nullptr;
};

class TfmStateMachine final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TfmStateMachine)

 public:
  // Dialogs must outlive the window.
  explicit TfmStateMachine(IUserDialogs& Dialogs, QWidget* Parent = nullptr);
  TfmStateMachine(IUserDialogs& Dialogs, const TMainWindowSetup& Setup, QWidget* Parent = nullptr);
  ~TfmStateMachine() override;

  // The modal windows, created after this one because they work on its
  // automata. The commands that show them do nothing until they are set.
  void SetWindows(TfmInputOutputWord& OutputWord, TfmFullScreenGraph& FullScreenGraph,
                  TfmAbout& About);

  TWorkspace& GetWorkspace() { return Workspace; }
  IUserDialogs& GetDialogs() { return Dialogs; }
  // The program's folder with a trailing '/', and the base name of the
  // scratch files of the graph commands.
  const QString& GetProgramDir() const { return ProgramDir; }
  const QString& GetTempName() const { return TempName; }
  // The settings of the load and save dialogs, changed by their commands.
  TFileDialogRequest& LoadDialog() { return odlgLoadAutomaton; }
  TFileDialogRequest& SaveDialog() { return sdlgSaveAutomaton; }
  // The title of the graph asked for last; empty before the first.
  const QString& GetGraphName() const { return GraphName; }
  // The picture of the graphs tab; it tells when a requested graph is shown.
  TGraphDisplay& GetGraphDisplay() { return *GraphDisplay; }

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

  // Shows the placeholder and has the renderer turn the description written
  // last into the picture, which replaces the placeholder when it is there.
  void ShowGraph();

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

  void miLoadAutomatonClick();
  void miSaveMealyClick();
  void miSaveMinMealyClick();
  void miSaveMooreClick();
  void miSaveMinMooreClick();
  void bbSaveAllAutomatonsClick();

  void miMealyGraphClick();
  void miMooreGraphClick();
  void miMinMealyGraphClick();
  void miMinMooreGraphClick();
  void imgGraphClick();

  void miOutputWordClick();
  void miInformationClick();
  void miAboutClick();
  void lbVelmorHintDblClick();

 protected:
  void closeEvent(QCloseEvent* Event) override;
  // The application-wide hint hook: every status tip of the program.
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void SetUpLook();
  void Connect();
  // GivenProgramDir: empty for the folder of the executable.
  void FormCreate(const QString& GivenProgramDir);
  bool FormCloseQuery();
  void FormClose();
  void SetResultCommandsEnabled(bool Enabled);
  void PlaceOnScreen();
  void SetUpOutside(const TMainWindowSetup& Setup);
  // Asks for a file and writes the automaton to it. False only when the
  // writing failed (the user has been told); a cancel is no failure.
  bool SaveAutomaton(TAutomatonId Id);
  void GraphCommand(TAutomatonId Id);
  // The program's error box: its title, the text with a full stop.
  void ShowErrorBox(const QString& Text);
  // Tells the user when the last run could not build the automaton Id.
  bool ReportNotBuilt(TAutomatonId Id);

  std::unique_ptr<Ui::TfmStateMachine> ui;
  IUserDialogs& Dialogs;
  TWorkspace Workspace;
  QString ProgramDir;
  QString TempName;
  TFileDialogRequest odlgLoadAutomaton;
  TFileDialogRequest sdlgSaveAutomaton;
  QString GraphName;

  // The renderer and the opener given, or the window's own. The view is
  // declared after them, so it goes first.
  std::unique_ptr<IGraphRenderer> OwnRenderer;
  std::unique_ptr<IUrlOpener> OwnUrlOpener;
  IGraphRenderer* Renderer = nullptr;
  IUrlOpener* UrlOpener = nullptr;
  std::unique_ptr<TGraphDisplay> GraphDisplay;

  QPointer<TfmInputOutputWord> fmInputOutputWord;
  QPointer<TfmFullScreenGraph> fmFullScreenGraph;
  QPointer<TfmAbout> fmAbout;

  // One editing state for the three entry grids: the cursor at the last key
  // press, and the text of the cell whose edit started last. EditStartGrid
  // is that edit's grid, and nullptr once the cursor has moved since.
  int EditCol = 0;
  int EditRow = 0;
  QString EditStartText;
  TStringGrid* EditStartGrid = nullptr;
};

}  // namespace kviral
