// The main window fmStateMachine.
//
// It owns the workspace of four automata and shows them in six grids: the
// entry grids of the chosen direction are edited, and processing reads them
// into the entered automaton, derives the other three in the model and
// writes all four back. Every command is one QAction from main_window.ui,
// shared by its menu item and its button. The window itself only binds
// controls to commands; the work lies elsewhere: the two sides of the
// automatons page in EntrySide, the editing keys in GridEditing, the file
// dialogs in FileCommands, the graphs tab in GraphPage, the explanation
// of the last run in ExplanationPage, the check in CheckDialog, the
// exercises and the marking of answers in ui/teaching, the texts in
// window_texts, and everything below in model/, files/ and graphs/. Boxes
// the user must answer, the renderer and the desktop are seams, so that
// tests can stand in for them.
//
// Design names and the code that carries them:
//   fmStateMachine           MainWindow (object names of main_window.ui kept)
//   fmInputOutputWord        OutputWordDialog
//   fmFullScreenGraph        FullScreenGraphWindow
//   fmAbout                  AboutDialog
//   TStringGrid, TSpinEdit   StringGrid, SpinEdit
//   TMealyAutomaton, TMooreAutomaton, TAutomaton
//                            MealyAutomaton, MooreAutomaton, AutomatonShape
//   Mealy, Moore, MinMealy, MinMoore, ProcessAutomatons
//                            Workspace::mealy, ..., Workspace::process
//   MealyToMoore, MooreToMealy, Minimize, TextToNumber
//                            mealyToMoore, mooreToMealy, minimize, textToNumber
//   odlgLoadAutomaton, sdlgSaveAutomaton
//                            FileCommands::loadDialog, saveDialog
//   miProcessAutomatonsClick processAutomatons (Sender: report)
//   rbtMealyToMooreClick     EntryEdits::directionClicked (and setEntered)
//   bbClearMealyClick, bbClearMooreClick
//                            EntryEdits::clear
//   seMealyStateCountChange, seMooreStateCountChange
//                            EntryEdits::changeCounts
//   sgMealyStates{GetEditText,KeyDown,KeyUp}
//                            GridEditing
//   miLoadAutomatonClick     loadAutomaton
//   miSave*Click, bbSaveAllAutomatonsClick
//                            saveAutomaton, saveAll
//   mi*GraphClick, imgGraphClick
//                            showGraph, GraphPage::openFullScreen (and savePicture)
//   miOutputWordClick, miInformationClick, miAboutClick, lbVelmorHintDblClick
//                            showOutputWord, showHelp, showAbout, answerCriticism
//   DisableResultCommands, EnableResultCommands
//                            setResultCommandsEnabled
//   ApplicationEvents1Hint   the status-tip filter (eventFilter)
//   FormCreate, FormCloseQuery
//                            the constructor, closeEvent (and mayReplaceEntered)
#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "files/load.h"
#include "model/workspace.h"
#include "ui/entry/entry_side.h"

class QAction;
class QSettings;

namespace Ui {
class MainWindow;
}

namespace kviral {

class AboutDialog;
class CheckDialog;
class EntryEdits;
class ExercisesDialog;
class ReductionDialog;
class GradingDialog;
enum class EntryChange;
class ExplanationPage;
class FileCommands;
class GraphPage;
class GraphRenderer;
class GraphView;
class StringGrid;
class HelpWindow;
class OutputWordDialog;
class RecentFiles;
class SimulationPage;
class SynthesisPage;
class UrlOpener;
class UserDialogs;

// What the window uses outside itself. Each left empty is the program's own:
// the folder of the executable, Graphviz `dot`, the desktop's browser. The
// renderer and the opener must outlive the window.
struct MainWindowServices {
  // The folder of the executable, with or without the trailing '/'. The help
  // page lies there or, installed, in ../share/kviral beside it
  // (program_folders.h). Graph files go to a private folder of the window,
  // never here.
  QString programDir;
  GraphRenderer* renderer = nullptr;
  // The simulation page's graph: a renderer of its own, as a newer request
  // cancels an older one.
  GraphRenderer* simulationRenderer = nullptr;
  UrlOpener* urlOpener = nullptr;
  // Where the recent files and the window's size are kept; the user's
  // settings of the program when empty.
  QSettings* settings = nullptr;
};

class MainWindow final : public QMainWindow {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(MainWindow)

 public:
  // dialogs must outlive the window.
  explicit MainWindow(UserDialogs& dialogs, const MainWindowServices& services = {},
                      QWidget* parent = nullptr);
  ~MainWindow() override;

  const Workspace& workspace() const { return m_workspace; }

  // Puts an automaton into the entry tables of its kind, switches the
  // direction to start from it and processes it, as one step that can be
  // undone; report: show the outcome in a box. file: the file it was read
  // from, which the window then stands for; empty when none.
  void enterAutomaton(AnyAutomaton automaton, bool report, const QString& file = {});
  // A file's automaton entered as the window's file, its note shown.
  void enterLoaded(LoadedFile loaded, const QString& path);
  // Reads the entry tables of the chosen direction into the entered
  // automaton, derives the other three and shows all four. A failed
  // conversion is always reported; report asks for the completion message
  // too.
  void processAutomatons(bool report);
  // Loads the file given on the command line or dropped on the window, as
  // the load command does; more than one file is refused with the error
  // box, and the window stays as it was.
  void openFiles(const QStringList& paths);

  // The title of the graph asked for last; empty before the first.
  const QString& graphName() const;
  GraphView& graphView();
  GraphPage& graphPage() { return *m_graphPage; }
  SimulationPage& simulationPage() { return *m_simulationPage; }
  SynthesisPage& synthesisPage() { return *m_synthesisPage; }
  EntryEdits& entryEdits() { return *m_edits; }
  // The file the entered automaton was last loaded from or saved to.
  const QString& filePath() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Every status tip of the program goes to the status bar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The save and graph commands of each automaton, by AutomatonId.
  struct AutomatonCommands {
    QAction* save;
    QAction* graph;
  };
  std::array<AutomatonCommands, AutomatonCount> automatonCommands() const;
  void connectCommands();
  // Calls f with the entry side of a kind and the workspace automaton it
  // edits.
  template <typename F>
  void withSide(AutomatonKind kind, F f) {
    if (kind == AutomatonKind::Mealy) {
      f(*m_mealySide, m_workspace.mealy);
    } else {
      f(*m_mooreSide, m_workspace.moore);
    }
  }
  AutomatonKind enteredKind() const;
  AutomatonId enteredId() const;
  // The file a save of id offers: the window's file, when it holds an
  // automaton of the entered kind and id is the entered one.
  QString offeredFile(AutomatonId id) const;
  // The window stands for path now: its title, the recent files, no unsaved
  // changes.
  void standFor(const QString& path);
  void entryChanged(EntryChange change);
  void showAll();
  // The tables processing writes: all but the entered ones.
  void showDerived(AutomatonKind entered);
  void connectUndo();
  void updateTitle();
  // Before the entered automaton is replaced or the program ends: true when
  // it may go, the user having saved or dropped unsaved changes.
  bool mayReplaceEntered();
  void saved(AutomatonId id, const QString& path);
  // The commands that need the tables to come from the last processing run.
  void setResultCommandsEnabled(bool enabled);

  void loadAutomaton();
  // Asks first when there is unsaved work.
  void loadFile(const QString& path);
  void saveAutomaton(AutomatonId id);
  void saveAll();
  void showGraph(AutomatonId id);
  // The table of the automaton whose columns are its states.
  StringGrid* stateGrid(AutomatonId id) const;
  // Chooses the state's column in the automaton's table; open: shows it.
  void chooseState(AutomatonId id, int state, bool open);
  void showOutputWord();
  void checkAutomata();
  void reduceWithDontCares();
  void showExercises();
  void gradeAnswers();
  void showHelp();
  void showAbout();
  void answerCriticism();

  std::unique_ptr<Ui::MainWindow> m_ui;
  UserDialogs& m_dialogs;
  Workspace m_workspace;
  QString m_programDir;  // with the trailing '/'
  QString m_dataDir;     // with the trailing '/'
  std::unique_ptr<FileCommands> m_files;
  std::unique_ptr<MealySide> m_mealySide;
  std::unique_ptr<MooreSide> m_mooreSide;
  std::unique_ptr<EntryEdits> m_edits;
  std::vector<QAction*> m_resultCommands;
  std::unique_ptr<QSettings> m_ownSettings;
  QSettings* m_settings = nullptr;
  RecentFiles* m_recentFiles = nullptr;
  QString m_caption;  // the window's title without a file

  // The renderer and the opener given, or the window's own. The graph page
  // is declared after them, so it goes first.
  std::unique_ptr<GraphRenderer> m_ownRenderer;
  std::unique_ptr<GraphRenderer> m_ownSimulationRenderer;
  std::unique_ptr<UrlOpener> m_ownUrlOpener;
  GraphRenderer* m_renderer = nullptr;
  UrlOpener* m_urlOpener = nullptr;
  std::unique_ptr<GraphPage> m_graphPage;
  std::unique_ptr<ExplanationPage> m_explanation;
  SimulationPage* m_simulationPage = nullptr;  // on its tab
  SynthesisPage* m_synthesisPage = nullptr;    // on its tab

  // Made on first use; the window owns them as their Qt parent.
  OutputWordDialog* m_outputWordDialog = nullptr;
  CheckDialog* m_checkDialog = nullptr;
  ExercisesDialog* m_exercisesDialog = nullptr;
  ReductionDialog* m_reductionDialog = nullptr;
  GradingDialog* m_gradingDialog = nullptr;
  AboutDialog* m_aboutDialog = nullptr;
  HelpWindow* m_helpWindow = nullptr;
};

}  // namespace kviral
