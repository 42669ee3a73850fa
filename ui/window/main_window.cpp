/*
 * Builds the main window from its designer form and wires every page and command to the one
 * Workspace held here. That covers the Mealy and Moore entry sides, the derived and minimal
 * tables, and the graph, simulation, synthesis and explanation pages. Edits to the entered tables
 * go through EntryEdits and its undo stack. Processing reads the entered side, runs
 * Workspace::process, redraws the derived tables and tells each page. Result commands are disabled
 * when an edit starts and enabled again after the next processing. Settings, renderer and URL
 * opener come from the services, or are made and owned here when absent.
 */
#include "ui/window/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QScreen>
#include <QSettings>
#include <QStatusTipEvent>
#include <QUrl>
#include <array>

#include "files/file_error.h"
#include "graphs/dot_writer.h"
#include "graphs/renderer.h"
#include "report/user_texts.h"
#include "ui/common/action_button.h"
#include "ui/common/program_folders.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/url_opener.h"
#include "ui/common/user_dialogs.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/check_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/output_word_dialog.h"
#include "ui/dialogs/reduction_dialog.h"
#include "ui/entry/entry_edits.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_view.h"
#include "ui/grid/grid_editing.h"
#include "ui/simulation/run_comparison_dialog.h"
#include "ui/simulation/simulation_page.h"
#include "ui/simulation/suite_panel.h"
#include "ui/synthesis/synthesis_page.h"
#include "ui/teaching/exercises_dialog.h"
#include "ui/teaching/grading_dialog.h"
#include "ui/window/explanation_page.h"
#include "ui/window/file_commands.h"
#include "ui/window/file_drop.h"
#include "ui/window/graph_page.h"
#include "ui/window/main_window_look.h"
#include "ui/window/recent_files.h"
#include "ui/window/window_texts.h"
#include "ui_main_window.h"

namespace kviral {

MainWindow::MainWindow(UserDialogs& dialogs, const MainWindowServices& services, QWidget* parent)
    : QMainWindow(parent),
      m_ui(std::make_unique<Ui::MainWindow>()),
      m_dialogs(dialogs),
      m_programDir(withTrailingSeparator(services.programDir.isEmpty()
                                             ? QCoreApplication::applicationDirPath()
                                             : services.programDir)),
      m_dataDir(dataFolder(m_programDir)) {
  m_ui->setupUi(this);
  applyMainWindowLook(*m_ui, *this);
  // The designer's title is kept as the base that updateTitle puts after the file name.
  m_caption = windowTitle();
  m_settings = services.settings;
  // Without injected settings the window makes and owns its own QSettings store and uses it
  // through the same pointer.
  if (m_settings == nullptr) {
    m_ownSettings = std::make_unique<QSettings>(QStringLiteral("kviral"), QStringLiteral("kviral"));
    m_settings = m_ownSettings.get();
  }

  // The file commands start their dialogs in a folder derived from the program folder.
  m_files = std::make_unique<FileCommands>(m_dialogs, firstDialogFolder(m_programDir));
  m_mealySide = std::make_unique<MealySide>(
      MealySide::Controls{{m_ui->seMealyStateCount, m_ui->seMealyInputCount, m_ui->seMealyOutCount},
                          {m_ui->lbMealyStateCount, m_ui->lbMealyInputCount, m_ui->lbMealyOutCount},
                          m_ui->bbClearMealy,
                          {m_ui->sgMealyStates, m_ui->sgMealyOuts}});
  m_mooreSide = std::make_unique<MooreSide>(
      MooreSide::Controls{{m_ui->seMooreStateCount, m_ui->seMooreInputCount, m_ui->seMooreOutCount},
                          {m_ui->lbMooreStateCount, m_ui->lbMooreInputCount, m_ui->lbMooreOutCount},
                          m_ui->bbClearMoore,
                          {m_ui->sgMooreStates}});
  // The references point into m_workspace, which is later assigned a whole new value in place, so
  // they keep pointing at its live automata.
  m_edits = std::make_unique<EntryEdits>(
      EntryEdits::Target{*m_mealySide, *m_mooreSide, m_workspace.mealy, m_workspace.moore,
                         *m_ui->rbtMealyToMoore, *m_ui->rbtMooreToMealy});
  m_recentFiles = new RecentFiles(*m_settings, *m_ui->miRecentFiles, this);
  // Commands that act on processed results; each automaton's save and graph actions are appended,
  // in AutomatonId order.
  m_resultCommands = {m_ui->miSaveAutomatons->menuAction(),
                      m_ui->miSaveAllAutomatons,
                      m_ui->miOutputWord,
                      m_ui->miCheckAutomata,
                      m_ui->miSaveExplanation,
                      m_ui->miReduce,
                      m_ui->miGraphs->menuAction()};
  for (const AutomatonCommands& commands : automatonCommands()) {
    m_resultCommands.push_back(commands.save);
    m_resultCommands.push_back(commands.graph);
  }

  m_renderer = services.renderer;
  if (m_renderer == nullptr) {
    m_ownRenderer = std::make_unique<DotRenderer>(m_programDir);
    m_renderer = m_ownRenderer.get();
  }
  m_urlOpener = services.urlOpener;
  if (m_urlOpener == nullptr) {
    m_ownUrlOpener = std::make_unique<DesktopUrlOpener>();
    m_urlOpener = m_ownUrlOpener.get();
  }
  m_graphPage = std::make_unique<GraphPage>(
      GraphPage::Controls{m_ui->tsGraphs, m_ui->scrbxImage, m_ui->bbSaveGraphPicture,
                          m_ui->bbZoomIn, m_ui->bbZoomOut, m_ui->bbZoomFit, m_ui->bbZoom100,
                          m_ui->lbGraphZoom, m_ui->edFindState, m_ui->cbGraphLabelEnds,
                          m_ui->bbNeighbourhood, m_ui->seNeighbourSteps},
      m_workspace, *m_renderer, m_dialogs, this);
  m_explanation = std::make_unique<ExplanationPage>(*m_ui->tbExplanation, m_dialogs);
  // The simulation page gets a renderer of its own, separate from the graph page's, again from the
  // services or made here.
  GraphRenderer* simulationRenderer = services.simulationRenderer;
  if (simulationRenderer == nullptr) {
    m_ownSimulationRenderer = std::make_unique<DotRenderer>(m_programDir);
    simulationRenderer = m_ownSimulationRenderer.get();
  }
  // The simulation and synthesis pages are parented to their tabs and placed in the tabs' layouts,
  // so Qt's parent chain deletes them.
  m_simulationPage =
      new SimulationPage(m_workspace, *simulationRenderer, m_dialogs, m_ui->tsSimulation);
  m_ui->lySimulationTab->addWidget(m_simulationPage);
  m_synthesisPage = new SynthesisPage(m_workspace, m_dialogs, m_ui->tsSynthesis);
  m_ui->lySynthesisTab->addWidget(m_synthesisPage);
  // connectCommands connects to the sides, edits and pages made above, so it has to come after
  // them.
  connectCommands();

  // The program starts as the command-line tool does: a one-state Mealy
  // automaton, processed, its run recorded for the explanation.
  ProcessTrace startRun;
  m_workspace = Workspace::atStart(&startRun);
  m_explanation->show(std::move(startRun));
  // The entered kind is set before showAll, which uses it to choose which derived side to redraw.
  m_edits->setEntered(AutomatonKind::Mealy);
  showAll();
  m_simulationPage->workspaceChanged();
  m_synthesisPage->workspaceChanged();
  // The start workspace is already processed, so the result commands are usable at once.
  setResultCommandsEnabled(true);
  updateTitle();

  // The window is centred on its screen first; saved geometry, when there is any, then overrides
  // the position.
  if (const QScreen* shownOn = screen())
    move(shownOn->availableGeometry().center() - rect().center());
  restoreGeometry(m_settings->value(QStringLiteral("window/geometry")).toByteArray());
  // The filter is installed on the whole application, so status tips from every widget reach
  // eventFilter.
  if (QCoreApplication* application = QCoreApplication::instance())
    application->installEventFilter(this);
}

MainWindow::~MainWindow() {
  // The stack reports its clearing as it goes, and the window is half gone.
  disconnect(&m_edits->stack(), nullptr, this, nullptr);
}

std::array<MainWindow::AutomatonCommands, AutomatonCount> MainWindow::automatonCommands() const {
  // By AutomatonId.
  return {{{m_ui->miSaveMealy, m_ui->miMealyGraph},
           {m_ui->miSaveMoore, m_ui->miMooreGraph},
           {m_ui->miSaveMinMealy, m_ui->miMinMealyGraph},
           {m_ui->miSaveMinMoore, m_ui->miMinMooreGraph}}};
}

void MainWindow::connectCommands() {
  const std::pair<ActionButton*, QAction*> buttons[] = {
      {m_ui->bbProcessAutomatons, m_ui->miProcessAutomatons},
      {m_ui->bbOutputWord, m_ui->miOutputWord},
      {m_ui->bbLoadAutomaton, m_ui->miLoadAutomaton},
      {m_ui->bbSaveAllAutomatons, m_ui->miSaveAllAutomatons},
      {m_ui->bbSaveMealy, m_ui->miSaveMealy},
      {m_ui->bbSaveMoore, m_ui->miSaveMoore},
      {m_ui->bbMealyGraph, m_ui->miMealyGraph},
      {m_ui->bbMooreGraph, m_ui->miMooreGraph},
      {m_ui->bbMinMealyGraph, m_ui->miMinMealyGraph},
      {m_ui->bbMinMooreGraph, m_ui->miMinMooreGraph},
      {m_ui->bbSaveExplanation, m_ui->miSaveExplanation},
      {m_ui->bbReduce, m_ui->miReduce},
  };
  // Each button takes its action as its default, so the menu command and the button share one
  // action and its enabled state.
  for (const auto& [button, action] : buttons) button->setDefaultAction(action);

  connect(m_ui->miProcessAutomatons, &QAction::triggered, this,
          [this] { processAutomatons(true); });
  connect(m_ui->miOutputWord, &QAction::triggered, this, &MainWindow::showOutputWord);
  connect(m_ui->miCheckAutomata, &QAction::triggered, this, &MainWindow::checkAutomata);
  connect(m_ui->miReduce, &QAction::triggered, this, &MainWindow::reduceWithDontCares);
  connect(m_ui->miExercises, &QAction::triggered, this, &MainWindow::showExercises);
  connect(m_ui->miGradeAnswers, &QAction::triggered, this, &MainWindow::gradeAnswers);
  connect(m_ui->miSaveExplanation, &QAction::triggered, this, [this] { m_explanation->save(); });
  // F3 is kept beside the platform's Open key.
  m_ui->miLoadAutomaton->setShortcuts({QKeySequence(Qt::Key_F3), QKeySequence(QKeySequence::Open)});
  connect(m_ui->miLoadAutomaton, &QAction::triggered, this, &MainWindow::loadAutomaton);
  connect(m_recentFiles, &RecentFiles::chosen, this, &MainWindow::loadFile);
  connect(m_ui->miSaveAllAutomatons, &QAction::triggered, this, &MainWindow::saveAll);
  connect(m_ui->miExit, &QAction::triggered, this, &MainWindow::close);
  connect(m_ui->miInformation, &QAction::triggered, this, &MainWindow::showHelp);
  connect(m_ui->miAbout, &QAction::triggered, this, &MainWindow::showAbout);
  const auto perAutomaton = automatonCommands();
  // Each lambda captures its own id by value, giving one save and one graph connection per
  // automaton in Automata.
  for (const AutomatonInfo& info : Automata) {
    const AutomatonCommands& commands = perAutomaton[static_cast<std::size_t>(info.id)];
    connect(commands.save, &QAction::triggered, this, [this, id = info.id] { saveAutomaton(id); });
    connect(commands.graph, &QAction::triggered, this, [this, id = info.id] { showGraph(id); });
  }

  for (QRadioButton* direction : {m_ui->rbtMealyToMoore, m_ui->rbtMooreToMealy})
    connect(direction, &QAbstractButton::clicked, m_edits.get(), &EntryEdits::directionClicked);
  // Qt shows the hints of items inside menus; the menus' own hints are shown
  // when the menu bar highlights them.
  connect(m_ui->MainMenu1, &QMenuBar::hovered, this,
          [this](QAction* item) { item->showStatusText(this); });
  // m_edits is the context object, so the connection ends when the edits object is destroyed.
  connect(m_ui->bbClearMealy, &QAbstractButton::clicked, m_edits.get(),
          [this] { m_edits->clear(AutomatonKind::Mealy); });
  connect(m_ui->bbClearMoore, &QAbstractButton::clicked, m_edits.get(),
          [this] { m_edits->clear(AutomatonKind::Moore); });
  // Any change of one of a side's count boxes asks EntryEdits to apply that side's counts.
  for (SpinEdit* count : m_mealySide->controls().counts)
    connect(count, &QSpinBox::valueChanged, m_edits.get(),
            [this] { m_edits->changeCounts(AutomatonKind::Mealy); });
  for (SpinEdit* count : m_mooreSide->controls().counts)
    connect(count, &QSpinBox::valueChanged, m_edits.get(),
            [this] { m_edits->changeCounts(AutomatonKind::Moore); });
  connect(m_edits.get(), &EntryEdits::changed, this, &MainWindow::entryChanged);
  connectUndo();

  // One GridEditing, parented to the window, watches all three entry grids, and each grid hands
  // its cell edits, with their name, to EntryEdits through the sink.
  auto* editing = new GridEditing(this);
  for (StringGrid* grid : {m_ui->sgMealyStates, m_ui->sgMealyOuts, m_ui->sgMooreStates}) {
    editing->attach(grid);
    grid->setEditSink([this](StringGrid& edited, const std::vector<CellEdit>& edits,
                             const QString& name) { m_edits->editCells(edited, edits, name); });
  }
  // Result commands go off as soon as a cell edit starts, ahead of the change EntryEdits reports.
  connect(editing, &GridEditing::editStarted, this, [this] { setResultCommandsEnabled(false); });
  for (StringGrid* grid : {m_ui->sgMealyStates, m_ui->sgMealyOuts, m_ui->sgMooreStates})
    connect(grid, &StringGrid::note, this,
            [this](const QString& text) { m_ui->sbInfo->showMessage(text); });
  // Each save through FileCommands reports here with the id and path, so the window can take on
  // the saved file.
  m_files->setSavedHook([this](AutomatonId id, const QString& path) { saved(id, path); });

  connect(m_graphPage.get(), &GraphPage::stateChosen, this, &MainWindow::chooseState);
  connect(m_graphPage.get(), &GraphPage::note, this,
          [this](const QString& text) { m_ui->sbInfo->showMessage(text); });
  // Moving a table's cursor selects the state of its column on the graph; the other direction runs
  // through stateChosen and chooseState.
  for (const AutomatonInfo& info : Automata) {
    StringGrid* grid = stateGrid(info.id);
    connect(grid, &StringGrid::cursorMoved, this,
            [this, grid, id = info.id] { m_graphPage->selectState(id, grid->cursorCol()); });
  }
  connect(m_ui->lbVelmorHint, &ClickLabel::doubleClicked, this, &MainWindow::answerCriticism);
  // Dropped files go to openFiles, which accepts exactly one.
  connect(new FileDrop(*this), &FileDrop::dropped, this, &MainWindow::openFiles);
}

void MainWindow::connectUndo() {
  QUndoStack& stack = m_edits->stack();
  m_ui->miUndo->setShortcuts(QKeySequence::Undo);
  // Ctrl+Shift+Z and Ctrl+Y on every desktop; some list one of them already.
  QList<QKeySequence> redo = QKeySequence::keyBindings(QKeySequence::Redo);
  for (const QKeySequence& key :
       {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)})
    if (!redo.contains(key)) redo << key;
  m_ui->miRedo->setShortcuts(redo);
  connect(m_ui->miUndo, &QAction::triggered, &stack, &QUndoStack::undo);
  connect(m_ui->miRedo, &QAction::triggered, &stack, &QUndoStack::redo);
  // The stack's own names of the steps, as "Отменить: изменение ячейки A3/Z2".
  const auto follow = [this, &stack] {
    m_ui->miUndo->setEnabled(stack.canUndo());
    m_ui->miRedo->setEnabled(stack.canRedo());
    m_ui->miUndo->setText(stack.canUndo() ? qtr("Отменить: %1").arg(stack.undoText())
                                          : qtr("Отменить"));
    m_ui->miRedo->setText(stack.canRedo() ? qtr("Повторить: %1").arg(stack.redoText())
                                          : qtr("Повторить"));
  };
  // Any move of the stack's index refreshes the enabled state and the text of both actions.
  connect(&stack, &QUndoStack::indexChanged, this, follow);
  // The clean state and the file name both feed the title and its modified mark.
  connect(&stack, &QUndoStack::cleanChanged, this, &MainWindow::updateTitle);
  connect(m_edits.get(), &EntryEdits::fileChanged, this, &MainWindow::updateTitle);
  // Run once, so the actions match the stack from the start.
  follow();
}

const QString& MainWindow::filePath() const {
  return m_edits->file().path;
}

// The [*] placeholder is where Qt shows the modified mark set below; a path ending in a.txt gives
// "a.txt[*] - " and then the caption.
void MainWindow::updateTitle() {
  const QString& path = filePath();
  const QString file = QFileInfo(path).fileName();
  setWindowTitle(file.isEmpty() ? m_caption + QLatin1String("[*]")
                                : file + QLatin1String("[*] - ") + m_caption);
  setWindowFilePath(path);
  setWindowModified(!m_edits->stack().isClean());
}

// True when the entered tables may be replaced or dropped: the stack is clean, the user discards,
// or a save writes a file. Cancel, or any other answer, keeps them.
bool MainWindow::mayReplaceEntered() {
  if (m_edits->stack().isClean()) return true;
  switch (m_dialogs.messageBox(qtr("Несохранённые изменения"), qtr("Сохранить изменения?"),
                               MessageIcon::Question, MessageButtons::SaveDiscardCancel)) {
    case MessageAnswer::Discard:
      return true;
    case MessageAnswer::Save: {
      // The tables as they are now, processed as F5 would, then written.
      processAutomatons(false);
      const AutomatonId id = enteredId();
      const std::optional<QString> written = m_files->save(m_workspace, id, offeredFile(id));
      // Only a written, non-empty path counts as saved; anything else refuses the replacement.
      return written && !written->isEmpty();
    }
    default:
      return false;
  }
}

AutomatonId MainWindow::enteredId() const {
  return enteredKind() == AutomatonKind::Mealy ? AutomatonId::Mealy : AutomatonId::Moore;
}

// The entered file's path is offered only for the entered automaton, and only while the file is of
// the entered kind; otherwise the name is empty.
QString MainWindow::offeredFile(AutomatonId id) const {
  const EntryEdits::File& file = m_edits->file();
  return id == enteredId() && file.kind == enteredKind() ? file.path : QString();
}

// Lists the file as recent, makes it EntryEdits' file and marks the stack clean; setClean signals
// cleanChanged, which clears the title's modified mark.
void MainWindow::standFor(const QString& path) {
  const QString absolute = QFileInfo(path).absoluteFilePath();
  m_recentFiles->add(absolute);
  m_edits->setFile(absolute);
  m_edits->stack().setClean();
}

void MainWindow::saved(AutomatonId id, const QString& path) {
  // Saved from the processed tables, which are the entered ones now.
  if (id == enteredId()) standFor(path);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // Unsaved cases of the test suite are asked about first.
  if (!m_simulationPage->suitePanel().mayDropCases()) {
    event->ignore();
    return;
  }
  // Unsaved work asks its own question in place of the usual one.
  bool close = false;
  if (!m_edits->stack().isClean()) {
    close = mayReplaceEntered();
  } else {
    close = m_dialogs.messageBox(
                qtr("Завершение работы..."), qtr("Вы действительно хотите завершить работу?"),
                MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes;
  }
  if (!close) {
    event->ignore();
    return;
  }
  // The geometry is stored only once the close goes ahead.
  m_settings->setValue(QStringLiteral("window/geometry"), saveGeometry());
  event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Status tips from any object reach here because the filter is on the application; the base
  // filter then decides whether the event goes on.
  if (event->type() == QEvent::StatusTip)
    m_ui->sbInfo->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
  return QMainWindow::eventFilter(watched, event);
}

// ---- Direction, entry and processing ----

AutomatonKind MainWindow::enteredKind() const {
  return m_edits->entered();
}

// The direction alone changes no table, so the results stay.
void MainWindow::entryChanged(EntryChange change) {
  if (change == EntryChange::Direction) return;
  setResultCommandsEnabled(false);
  // Only a table change drops the graph; any other change disables the result commands but leaves
  // the graph in view.
  if (change == EntryChange::Table) m_graphPage->abandon();
}

void MainWindow::enterAutomaton(AnyAutomaton automaton, bool report, const QString& file) {
  const AutomatonKind kind = std::holds_alternative<MealyAutomaton>(automaton)
                                 ? AutomatonKind::Mealy
                                 : AutomatonKind::Moore;
  // The state before the entry is captured first, so the recorded step can undo back to it.
  EntryEdits::State before = m_edits->state();
  m_workspace.enter(std::move(automaton));
  m_edits->setEntered(kind);
  withSide(kind, [](auto& side, const auto& entered) { side.show(entered); });
  processAutomatons(report);
  // The step keeps the file, so that undo and redo put it back too.
  if (!file.isEmpty()) m_edits->setFile(QFileInfo(file).absoluteFilePath());
  const QString name = QFileInfo(file).fileName();
  m_edits->recordReplacement(std::move(before), name.isEmpty()
                                                    ? qtr("ввод автомата")
                                                    : qtr("загрузка файла %1").arg(name));
  // Only a file marks the stack clean after the step is recorded; entering without a file leaves
  // the stack as recordReplacement left it.
  if (!file.isEmpty()) standFor(file);
}

void MainWindow::processAutomatons(bool report) {
  const AutomatonKind kind = enteredKind();
  int unread = 0;
  // The typed counts are taken before the tables are read; unread counts the cells whose text was
  // no number and was read as "-".
  withSide(kind, [&unread](auto& side, auto& entered) {
    side.takeTypedCounts();
    unread = side.read(entered);
  });
  ProcessTrace trace;
  // The workspace derives the other automata from the entered kind, and the run goes into trace
  // for the explanation page.
  const ProcessResult result = m_workspace.process(kind, &trace);
  showDerived(kind);
  if (unread > 0)
    m_ui->sbInfo->showMessage(
        qtr("Ячеек, прочитанных как \"-\" из-за текста, который не является номером: %1")
            .arg(unread));
  // A graph whose automaton the workspace no longer holds is dropped before the other pages are
  // told.
  m_graphPage->dropIfStale();
  m_simulationPage->workspaceChanged();
  m_synthesisPage->workspaceChanged();
  m_explanation->show(std::move(trace));
  // A failed conversion is reported to every caller, in place of the
  // completion message.
  if (const std::string failure = processFailureText(result); !failure.empty())
    m_dialogs.messageBox(qtr(ProcessTitle), toQString(failure), MessageIcon::Warning,
                         MessageButtons::Ok);
  else if (report)
    m_dialogs.messageBox(qtr(ProcessTitle), qtr(ProcessDoneText), MessageIcon::Information,
                         MessageButtons::Ok);
  // The commands are enabled again even after a failed conversion.
  setResultCommandsEnabled(true);
}

void MainWindow::showAll() {
  m_mealySide->show(m_workspace.mealy);
  m_mooreSide->show(m_workspace.moore);
  showDerived(enteredKind());
}

// The entered kind's side is left alone, since its tables were just read; the other side and both
// minimal tables are redrawn.
void MainWindow::showDerived(AutomatonKind entered) {
  if (entered == AutomatonKind::Mealy) {
    m_mooreSide->show(m_workspace.moore);
  } else {
    m_mealySide->show(m_workspace.mealy);
  }
  showAutomaton(m_workspace.minMealy, MealyGrids{m_ui->sgMinMealyStates, m_ui->sgMinMealyOuts});
  showAutomaton(m_workspace.minMoore, MooreGrids{m_ui->sgMinMooreStates});
}

void MainWindow::setResultCommandsEnabled(bool enabled) {
  for (QAction* command : m_resultCommands) command->setEnabled(enabled);
}

// ---- Files ----

// Unsaved work is asked about before the file dialog, so that a cancel
// there leaves nothing half done.
void MainWindow::loadAutomaton() {
  if (!mayReplaceEntered()) return;
  const QString path = m_files->askLoadPath();
  if (path.isEmpty()) return;
  std::optional<LoadedFile> loaded =
      m_files->loadFileFrom(FileCommands::fileSystemPath(path), m_workspace);
  // An empty result enters nothing and leaves the tables and the file as they were.
  if (!loaded) return;
  enterLoaded(std::move(*loaded), path);
}

void MainWindow::enterLoaded(LoadedFile loaded, const QString& path) {
  // The file's extras go to FileCommands before the automaton is entered and processed.
  m_files->setFileExtras(std::move(loaded.extras));
  enterAutomaton(std::move(loaded.automaton), true, path);
  // After a load the original automata's tab is shown.
  m_ui->pcPages->setCurrentWidget(m_ui->tsAutomatons);
  // What the file's names became (JFLAP), where the status messages are;
  // the whole of it in the tool tip, as a narrow window cuts the line.
  const QString note = toQString(loaded.note);
  m_ui->sbInfo->setToolTip(note);
  if (!note.isEmpty()) m_ui->sbInfo->showMessage(note);
}

void MainWindow::loadFile(const QString& path) {
  if (!mayReplaceEntered()) return;
  // The path is made absolute first, so the load, the recent list and any removal from it all use
  // the same path.
  const QString absolute = QFileInfo(path).absoluteFilePath();
  std::optional<LoadedFile> loaded =
      m_files->loadFileFrom(FileCommands::fileSystemPath(absolute), m_workspace);
  if (!loaded) {
    // A recent file that is gone leaves the list.
    if (!QFileInfo::exists(absolute)) m_recentFiles->remove(absolute);
    return;
  }
  enterLoaded(std::move(*loaded), absolute);
}

void MainWindow::openFiles(const QStringList& paths) {
  // No path or several paths are refused with their count; for two dropped files the box names 2.
  if (paths.size() != 1) {
    showErrorBox(m_dialogs,
                 qtr("Загружается один файл за раз, а файлов передано: %1").arg(paths.size()));
    return;
  }
  loadFile(paths.first());
}

void MainWindow::saveAutomaton(AutomatonId id) {
  m_files->save(m_workspace, id, offeredFile(id));
}

void MainWindow::saveAll() {
  m_files->saveAll(m_workspace);
}

// ---- Graphs ----

const QString& MainWindow::graphName() const {
  return m_graphPage->graphName();
}

GraphView& MainWindow::graphView() {
  return m_graphPage->view();
}

void MainWindow::showGraph(AutomatonId id) {
  m_ui->pcPages->setCurrentWidget(m_ui->tsGraphs);
  // An automaton not built is reported, and its page shows no graph.
  reportNotBuilt(m_dialogs, m_workspace, id);
  m_graphPage->show(id);
}

StringGrid* MainWindow::stateGrid(AutomatonId id) const {
  switch (id) {
    case AutomatonId::Mealy:
      return m_ui->sgMealyStates;
    case AutomatonId::Moore:
      return m_ui->sgMooreStates;
    case AutomatonId::MinMealy:
      return m_ui->sgMinMealyStates;
    case AutomatonId::MinMoore:
      return m_ui->sgMinMooreStates;
  }
  // Reached only for an id outside the switch's four values.
  return m_ui->sgMealyStates;
}

void MainWindow::chooseState(AutomatonId id, int state, bool open) {
  StringGrid* grid = stateGrid(id);
  // Column 0 is excluded, so states run from 1 to the column count minus one; any other number is
  // ignored.
  if (state < 1 || state >= grid->gridColumnCount()) return;
  // The cursor keeps its row, but never one of the fixed rows; on row 0 with one fixed row it
  // moves to row 1.
  grid->setCursorCell(state, std::max(grid->cursorRow(), grid->fixedRows()));
  grid->selectGridColumn(state);
  if (!open) return;
  // The original automata share one tab and the minimal ones share another.
  m_ui->pcPages->setCurrentWidget(id == AutomatonId::Mealy || id == AutomatonId::Moore
                                      ? m_ui->tsAutomatons
                                      : m_ui->tsMinAutomatons);
  grid->setFocus(Qt::OtherFocusReason);
}

// ---- Output word, help, about ----

void MainWindow::showOutputWord() {
  // Each dialog is made on first use, parented to the window, and reused after that.
  if (!m_outputWordDialog)
    m_outputWordDialog = new OutputWordDialog(m_workspace.mealy, m_dialogs, this);
  m_outputWordDialog->exec();
}

void MainWindow::checkAutomata() {
  if (!m_checkDialog) {
    // The answer is read as the load command reads a file.
    auto loadAnswer = [this]() -> std::optional<CheckDialog::Answer> {
      FileDialogRequest request = m_files->loadDialog();
      request.title = qtr("Загрузить автомат для проверки...");
      const QString path = m_dialogs.openFile(request);
      if (path.isEmpty()) return std::nullopt;
      std::optional<AnyAutomaton> loaded = m_files->loadFrom(path, m_workspace);
      if (!loaded) return std::nullopt;
      return CheckDialog::Answer{path, std::move(*loaded)};
    };
    m_checkDialog = new CheckDialog(m_workspace, loadAnswer, this);
    playTellingRuns(*m_checkDialog);
  }
  m_checkDialog->exec();
}

void MainWindow::reduceWithDontCares() {
  if (!m_reductionDialog) {
    m_reductionDialog = new ReductionDialog(
        m_workspace,
        [this](const Workspace& reduced, AutomatonId id) {
          m_files->saveApart(reduced, id, qtr("Сохранить найденный автомат..."));
        },
        this);
  }
  // The entered automaton is the one whose undefined cells were meant.
  m_reductionDialog->reduceAutomaton(enteredId());
  m_reductionDialog->exec();
}

void MainWindow::showExercises() {
  if (!m_exercisesDialog) m_exercisesDialog = new ExercisesDialog(m_dialogs, this);
  m_exercisesDialog->exec();
}

void MainWindow::gradeAnswers() {
  if (!m_gradingDialog) m_gradingDialog = new GradingDialog(m_dialogs, this);
  m_gradingDialog->exec();
}

void MainWindow::showHelp() {
  // The program shows its page itself: a desktop may report the page
  // opened and have no browser to show it in.
  const QString page = helpPage(m_dataDir, translationLanguage());
  // A missing help file is reported with its native path, and no window opens.
  if (!QFileInfo(page).isFile()) {
    showErrorBox(
        m_dialogs,
        qtr("Не удалось открыть справку: нет файла \"%1\"").arg(QDir::toNativeSeparators(page)));
    return;
  }
  if (!m_helpWindow) m_helpWindow = new HelpWindow(this);
  m_helpWindow->showPage(QUrl::fromLocalFile(page));
}

void MainWindow::showAbout() {
  if (!m_aboutDialog) m_aboutDialog = new AboutDialog(*m_urlOpener, m_dialogs, this);
  m_aboutDialog->exec();
}

void MainWindow::answerCriticism() {
  m_dialogs.messageBox(qtr("Наш ответ на критику:"), qtr("Отвянь, гнида!"), MessageIcon::Error,
                       MessageButtons::Ok);
}

}  // namespace kviral
