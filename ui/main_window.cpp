/*
 * Main window of the converter: it keeps four automata in Workspace, the Mealy and Moore entries
 * and their minimised forms, and shows each one in string grids, with spin edits for the entry
 * counts. The radio buttons decide which entry grid is editable and which one a run reads.
 * miProcessAutomatonsClick reads that grid into its automaton, runs Workspace.ProcessAutomatons
 * and rewrites all four grids. Resizing, clearing or starting an edit disables the save, graph and
 * output-word commands, and only a run enables them again.
 */
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSignalBlocker>
#include <QStatusTipEvent>
#include <QStyle>
#include <QUrl>
#include <filesystem>

#include "files/automaton_file.h"
#include "graphs/dot_writer.h"
#include "graphs/renderer.h"
#include "ui/automaton_grids.h"
#include "ui/click_label.h"
#include "ui/count_label.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/click_filter.h"
#include "ui/dialogs/full_screen_graph.h"
#include "ui/dialogs/graph_display.h"
#include "ui/dialogs/input_output_word.h"
#include "ui/dialogs/url_opener.h"
#include "ui/grid_cursor.h"
#include "ui/process_report.h"
#include "ui/string_grid.h"
#include "ui/window_look.h"
#include "ui_main_window.h"

namespace kviral {

namespace {

// Fixed window metrics: the panel gets ClientHeight less the status bar, 511 − 19 = 492 pixels,
// and the window gets the menu bar's height plus 511.
constexpr int ClientWidth = 600;
constexpr int ClientHeight = 511;  // below the menu bar, status bar included
constexpr int StatusBarHeight = 19;

// The order matters: SaveCommandOf picks filters by index, 1 for Mealy files and 2 for Moore
// files, and entry 0 lets the load dialog show both kinds.
const QStringList AutomatonFilters = {
    QStringLiteral("Мили или Мура (*.mla *.mra)"),
    QStringLiteral("Автоматы Мили (*.mla)"),
    QStringLiteral("Автоматы Мура (*.mra)"),
    QStringLiteral("Все файлы (*)"),
};

// The spin edits' numbers as the in-out counts SetSize takes.
struct TCounts {
  TNumber States;
  TNumber Inputs;
  TNumber Outputs;
};

// Reads the three counts back from an automaton, in the order SetSize takes them.
TCounts CountsOf(const TAutomaton& Automaton) {
  return {Automaton.GetStateCount(), Automaton.GetInputCount(), Automaton.GetOutputCount()};
}

void SetSize(TAutomaton& Automaton, TCounts Counts) {
  Automaton.SetSize(Counts.States, Counts.Inputs, Counts.Outputs);
}

const char* const ProgramTitle = "КВИРАЛ";

// The filters are listed from 0: 1 is "Автоматы Мили", 2 "Автоматы Мура".
struct TSaveCommand {
  const char* Title;
  int Filter;
  const char* Suffix;
};

// The save dialog's title, preselected filter and default suffix for each automaton; a minimised
// automaton is saved in the same format as its source.
TSaveCommand SaveCommandOf(TAutomatonId Id) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return {"Сохранить автомат Мили...", 1, "mla"};
    case TAutomatonId::MinMealy:
      return {"Сохранить минимизированный автомат Мили...", 1, "mla"};
    case TAutomatonId::Moore:
      return {"Сохранить автомат Мура...", 2, "mra"};
    case TAutomatonId::MinMoore:
      return {"Сохранить минимизированный автомат Мура...", 2, "mra"};
  }
  // Reached only for a value outside the four enumerators; filter 0 is the combined one.
  return {"", 0, ""};
}

const char* GraphNameOf(TAutomatonId Id) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return "Автомат Мили";
    case TAutomatonId::Moore:
      return "Автомат Мура";
    case TAutomatonId::MinMealy:
      return "Минимизированный автомат Мили";
    case TAutomatonId::MinMoore:
      return "Минимизированный автомат Мура";
  }
  return "";
}

// A path as the file functions take it: the bytes the system uses for names.
std::filesystem::path FileSystemPath(const QString& Path) {
#ifdef Q_OS_WIN
  // Windows takes the UTF-16 name directly; on other systems QFile::encodeName gives the local
  // 8-bit bytes.
  return std::filesystem::path(Path.toStdWString());
#else
  return std::filesystem::path(QFile::encodeName(Path).toStdString());
#endif
}

// The system's texts for file errors come in the locale's encoding.
QString TextOf(const TFileError& Error) {
  return QString::fromLocal8Bit(Error.Message.c_str());
}

}  // namespace

TfmStateMachine::TfmStateMachine(IUserDialogs& Dialogs, QWidget* Parent)
    : TfmStateMachine(Dialogs, TMainWindowSetup{}, Parent) {}

TfmStateMachine::TfmStateMachine(IUserDialogs& Dialogs, const TMainWindowSetup& Setup,
                                 QWidget* Parent)
    : QMainWindow(Parent), ui(std::make_unique<Ui::TfmStateMachine>()), Dialogs(Dialogs) {
  // setupUi must come first, because every later step reaches the widgets through ui. FormCreate
  // runs before SetUpOutside because the graph display is built from ProgramDir and TempName, and
  // FormCreate sets both.
  ui->setupUi(this);
  SetUpLook();
  Connect();
  FormCreate(Setup.ProgramDir);
  SetUpOutside(Setup);
  // Runs last, once SetUpLook has fixed the window's size.
  PlaceOnScreen();
  // A filter on the whole application sees the status-tip events of every object, so the hints of
  // menus and widgets all reach this window's status bar.
  if (QCoreApplication* Application = QCoreApplication::instance())
    Application->installEventFilter(this);
}

TfmStateMachine::~TfmStateMachine() = default;

// A service is taken from the setup when one is given. Otherwise the window makes its own, owns it
// through OwnRenderer or OwnUrlOpener, and points Renderer or UrlOpener at it, so the rest of the
// code uses only those pointers. GraphDisplay is built last because it takes *Renderer.
void TfmStateMachine::SetUpOutside(const TMainWindowSetup& Setup) {
  Renderer = Setup.Renderer;
  if (Renderer == nullptr) {
    OwnRenderer = std::make_unique<TDotRenderer>(ProgramDir);
    Renderer = OwnRenderer.get();
  }
  UrlOpener = Setup.UrlOpener;
  if (UrlOpener == nullptr) {
    OwnUrlOpener = std::make_unique<TDesktopUrlOpener>();
    UrlOpener = OwnUrlOpener.get();
  }
  GraphDisplay =
      std::make_unique<TGraphDisplay>(*ui->imgGraph, ProgramDir, TempName, *Renderer,
                                      [this](const QString& Text) { ShowErrorBox(Text); });
}

// These windows are not owned here; each command that opens one does nothing while its pointer is
// null.
void TfmStateMachine::SetWindows(TfmInputOutputWord& OutputWord,
                                 TfmFullScreenGraph& FullScreenGraph, TfmAbout& About) {
  fmInputOutputWord = &OutputWord;
  fmFullScreenGraph = &FullScreenGraph;
  fmAbout = &About;
}

void TfmStateMachine::SetUpLook() {
  // No maximise hint, so the title bar shows no maximise button; this matches the fixed size set
  // at the end of this method.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
  setFont(WindowFont());
  for (QMenu* Menu : findChildren<QMenu*>()) {
    Menu->setFont(WindowFont());
    // The menu bar shows the hint of the menu's own item.
    Menu->menuAction()->setStatusTip(Menu->statusTip());
  }
  ui->lbVelmorHint->setFont([] {
    QFont Bold = WindowFont();
    Bold.setBold(true);
    return Bold;
  }());

  // Every string grid gets the grid font, and so do both of its headers.
  for (TStringGrid* Grid : findChildren<TStringGrid*>()) {
    Grid->setFont(GridFont());
    Grid->horizontalHeader()->setFont(GridFont());
    Grid->verticalHeader()->setFont(GridFont());
  }
  // Both Moore grids use the Moore layout; only the entry grid is given contiguous selection here.
  ui->sgMooreStates->SetGridLayout(TGridLayout::Moore);
  ui->sgMinMooreStates->SetGridLayout(TGridLayout::Moore);
  ui->sgMooreStates->setSelectionMode(QAbstractItemView::ContiguousSelection);

  const std::pair<TCountLabel*, QWidget*> CountLabels[] = {
      {ui->lbMealyStateCount, ui->seMealyStateCount},
      {ui->lbMealyInputCount, ui->seMealyInputCount},
      {ui->lbMealyOutCount, ui->seMealyOutCount},
      {ui->lbMooreStateCount, ui->seMooreStateCount},
      {ui->lbMooreInputCount, ui->seMooreInputCount},
      {ui->lbMooreOutCount, ui->seMooreOutCount},
  };
  for (const auto& [Label, SpinEdit] : CountLabels) {
    Label->setFont(WindowFont(13));
    Label->FitAround(*SpinEdit);
  }

  // Pictures only where the caption leaves room for one.
  const std::pair<QAbstractButton*, QStyle::StandardPixmap> Pictures[] = {
      {ui->bbLoadAutomaton, QStyle::SP_DialogOpenButton},
      {ui->bbSaveAllAutomatons, QStyle::SP_DialogSaveButton},
      {ui->bbClearMealy, QStyle::SP_DialogResetButton},
      {ui->bbSaveMealy, QStyle::SP_DialogSaveButton},
      {ui->bbClearMoore, QStyle::SP_DialogResetButton},
      {ui->bbSaveMoore, QStyle::SP_DialogSaveButton},
  };
  for (const auto& [Button, Picture] : Pictures) {
    Button->setIcon(style()->standardIcon(Picture));
    Button->setIconSize(QSize(16, 16));
  }

  // Separator lines carry their names too.
  const std::pair<QMenu*, const char*> Separators[] = {
      {ui->miFile, "miSplit1"}, {ui->miAutomaton, "miSplit2"}, {ui->miSaveAutomatons, "miSplit3"}};
  // Every separator of one menu gets the same name.
  for (const auto& [Menu, Name] : Separators)
    for (QAction* Action : Menu->actions())
      if (Action->isSeparator()) Action->setObjectName(QLatin1String(Name));

  // The graph sits 4 pixels in from the scroll box's corner, at its own size.
  ui->imgGraph->setContentsMargins(4, 4, 0, 0);
  ui->imgGraph->setCursor(Qt::PointingHandCursor);
  ui->imgGraph->setToolTip(QStringLiteral("Кликните, чтобы просмотреть в полном экране"));
  ui->imgGraph->setStatusTip(ui->imgGraph->toolTip());

  ui->sbInfo->setSizeGripEnabled(false);
  ui->sbInfo->setFixedHeight(StatusBarHeight);
  ui->pnClient->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
  setFixedSize(ClientWidth, ui->MainMenu1->sizeHint().height() + ClientHeight);
}

void TfmStateMachine::PlaceOnScreen() {
  // Moves the window so that its centre falls on the centre of the screen's available area.
  if (const QScreen* Screen = screen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TfmStateMachine::Connect() {
  // The button and the menu item pass themselves as sender, so the run ends with a completion
  // message; start-up passes null and shows no message.
  connect(ui->bbProcessAutomatons, &QAbstractButton::clicked, this,
          [this] { miProcessAutomatonsClick(ui->bbProcessAutomatons); });
  connect(ui->miProcessAutomatons, &QAction::triggered, this,
          [this] { miProcessAutomatonsClick(ui->miProcessAutomatons); });
  connect(ui->rbtMealyToMoore, &QAbstractButton::clicked, this,
          &TfmStateMachine::rbtMealyToMooreClick);
  // Both radio buttons share one handler, which reads both check states.
  connect(ui->rbtMooreToMealy, &QAbstractButton::clicked, this,
          &TfmStateMachine::rbtMealyToMooreClick);
  connect(ui->miExit, &QAction::triggered, this, &TfmStateMachine::miExitClick);
  // Qt shows the hints of items inside menus; the menus' own hints are shown
  // when the menu bar highlights them.
  connect(ui->MainMenu1, &QMenuBar::hovered, this,
          [this](QAction* Item) { Item->showStatusText(this); });
  connect(ui->bbClearMealy, &QAbstractButton::clicked, this, &TfmStateMachine::bbClearMealyClick);
  connect(ui->bbClearMoore, &QAbstractButton::clicked, this, &TfmStateMachine::bbClearMooreClick);
  // A change in any of the three counts resizes the automaton from all three spin edits.
  for (QSpinBox* Count : {ui->seMealyStateCount, ui->seMealyInputCount, ui->seMealyOutCount})
    connect(Count, &QSpinBox::valueChanged, this, &TfmStateMachine::seMealyStateCountChange);
  for (QSpinBox* Count : {ui->seMooreStateCount, ui->seMooreInputCount, ui->seMooreOutCount})
    connect(Count, &QSpinBox::valueChanged, this, &TfmStateMachine::seMooreStateCountChange);
  // Only the three entry grids are connected for editing; the grids of the minimised automata get
  // none of these handlers.
  for (TStringGrid* Grid : {ui->sgMealyStates, ui->sgMealyOuts, ui->sgMooreStates}) {
    connect(Grid, &TStringGrid::EditStarting, this, &TfmStateMachine::sgMealyStatesGetEditText);
    connect(Grid, &TStringGrid::KeyDown, this, &TfmStateMachine::sgMealyStatesKeyDown);
    connect(Grid, &TStringGrid::KeyUp, this, &TfmStateMachine::sgMealyStatesKeyUp);
    // Esc puts back the text of an edit only while the cursor stays on it.
    connect(Grid, &TStringGrid::CursorMoved, this, [this] { EditStartGrid = nullptr; });
  }

  connect(ui->bbLoadAutomaton, &QAbstractButton::clicked, this,
          &TfmStateMachine::miLoadAutomatonClick);
  connect(ui->miLoadAutomaton, &QAction::triggered, this, &TfmStateMachine::miLoadAutomatonClick);
  connect(ui->bbSaveMealy, &QAbstractButton::clicked, this, &TfmStateMachine::miSaveMealyClick);
  connect(ui->miSaveMealy, &QAction::triggered, this, &TfmStateMachine::miSaveMealyClick);
  connect(ui->bbSaveMoore, &QAbstractButton::clicked, this, &TfmStateMachine::miSaveMooreClick);
  connect(ui->miSaveMoore, &QAction::triggered, this, &TfmStateMachine::miSaveMooreClick);
  connect(ui->miSaveMinMealy, &QAction::triggered, this, &TfmStateMachine::miSaveMinMealyClick);
  connect(ui->miSaveMinMoore, &QAction::triggered, this, &TfmStateMachine::miSaveMinMooreClick);
  connect(ui->bbSaveAllAutomatons, &QAbstractButton::clicked, this,
          &TfmStateMachine::bbSaveAllAutomatonsClick);
  // "Все" of the save menu does what the button does.
  connect(ui->miSaveAllAutomatons, &QAction::triggered, this,
          &TfmStateMachine::bbSaveAllAutomatonsClick);

  connect(ui->bbMealyGraph, &QAbstractButton::clicked, this, &TfmStateMachine::miMealyGraphClick);
  connect(ui->miMealyGraph, &QAction::triggered, this, &TfmStateMachine::miMealyGraphClick);
  connect(ui->bbMooreGraph, &QAbstractButton::clicked, this, &TfmStateMachine::miMooreGraphClick);
  connect(ui->miMooreGraph, &QAction::triggered, this, &TfmStateMachine::miMooreGraphClick);
  connect(ui->bbMinMealyGraph, &QAbstractButton::clicked, this,
          &TfmStateMachine::miMinMealyGraphClick);
  connect(ui->miMinMealyGraph, &QAction::triggered, this, &TfmStateMachine::miMinMealyGraphClick);
  connect(ui->bbMinMooreGraph, &QAbstractButton::clicked, this,
          &TfmStateMachine::miMinMooreGraphClick);
  connect(ui->miMinMooreGraph, &QAction::triggered, this, &TfmStateMachine::miMinMooreGraphClick);
  // The filter is parented to the window, so Qt deletes it together with the window.
  auto* GraphClicks = new TClickFilter(this);
  GraphClicks->Watch(ui->imgGraph);
  connect(GraphClicks, &TClickFilter::Clicked, this, &TfmStateMachine::imgGraphClick);

  connect(ui->bbOutputWord, &QAbstractButton::clicked, this, &TfmStateMachine::miOutputWordClick);
  connect(ui->miOutputWord, &QAction::triggered, this, &TfmStateMachine::miOutputWordClick);
  connect(ui->miInformation, &QAction::triggered, this, &TfmStateMachine::miInformationClick);
  connect(ui->miAbout, &QAction::triggered, this, &TfmStateMachine::miAboutClick);
  connect(ui->lbVelmorHint, &TClickLabel::DoubleClicked, this,
          &TfmStateMachine::lbVelmorHintDblClick);
}

void TfmStateMachine::FormCreate(const QString& GivenProgramDir) {
  // The four automata are initialised before anything sizes or shows them; FormClose calls Done on
  // the same four.
  Workspace.Mealy.Init();
  Workspace.MinMealy.Init();
  Workspace.Moore.Init();
  Workspace.MinMoore.Init();
  // Sizes the Mealy automaton from the spin edits' starting values and enables the side chosen by
  // the checked button. It then runs once with a null sender, so start-up shows no message.
  ResizeMealyFromSpinEdits();
  rbtMealyToMooreClick();
  miProcessAutomatonsClick(nullptr);
  // The directory always ends in a slash, so file names are appended to it directly, as the help
  // path is.
  ProgramDir = GivenProgramDir.isEmpty() ? QCoreApplication::applicationDirPath() : GivenProgramDir;
  if (!ProgramDir.endsWith(QLatin1Char('/'))) ProgramDir += QLatin1Char('/');
  TempName = QStringLiteral("temp");

  odlgLoadAutomaton.Title = QStringLiteral("Загрузить автомат...");
  sdlgSaveAutomaton.Title = QStringLiteral("Сохранить автомат...");
  // Both file requests start in the program directory until the first load clears it.
  for (TFileDialogRequest* Request : {&odlgLoadAutomaton, &sdlgSaveAutomaton}) {
    Request->Filters = AutomatonFilters;
    Request->Directory = ProgramDir;
  }
}

// True only when the user answers Yes.
bool TfmStateMachine::FormCloseQuery() {
  return Dialogs.MessageBox(QStringLiteral("Завершение работы..."),
                            QStringLiteral("Вы действительно хотите завершить работу?"),
                            TMessageIcon::Question, TMessageButtons::YesNo) == TMessageAnswer::Yes;
}

void TfmStateMachine::FormClose() {
  Workspace.Mealy.Done();
  Workspace.MinMealy.Done();
  Workspace.Moore.Done();
  Workspace.MinMoore.Done();
}

void TfmStateMachine::closeEvent(QCloseEvent* Event) {
  // On a refusal the event is ignored and the window stays open; the automata are finished only
  // once closing is certain.
  if (!FormCloseQuery()) {
    Event->ignore();
    return;
  }
  FormClose();
  Event->accept();
}

// Goes through close(), so the Exit command asks the same question as the title bar's close
// button.
void TfmStateMachine::miExitClick() {
  close();
}

bool TfmStateMachine::eventFilter(QObject* Watched, QEvent* Event) {
  // This only copies the hint to the status bar; the base filter still decides what happens to the
  // event.
  if (Event->type() == QEvent::StatusTip)
    ApplicationEvents1Hint(static_cast<QStatusTipEvent*>(Event)->tip());
  return QMainWindow::eventFilter(Watched, Event);
}

void TfmStateMachine::ApplicationEvents1Hint(const QString& Hint) {
  ui->sbInfo->showMessage(Hint);
}

void TfmStateMachine::ShowErrorBox(const QString& Text) {
  QString Shown = Text;
  // Adds the closing full stop if the message does not already end with one.
  if (!Shown.endsWith(QLatin1Char('.'))) Shown += QLatin1Char('.');
  Dialogs.MessageBox(QString::fromUtf8(ProgramTitle), Shown, TMessageIcon::Error,
                     TMessageButtons::Ok);
}

bool TfmStateMachine::ReportNotBuilt(TAutomatonId Id) {
  // Returns true when the automaton has no size yet and a warning was shown; callers then stop.
  if (Workspace.Get(Id).IsSized()) return false;
  Dialogs.MessageBox(QString::fromUtf8(ProgramTitle), NotBuiltText(Id), TMessageIcon::Warning,
                     TMessageButtons::Ok);
  return true;
}

// ---- Loading and saving ----

void TfmStateMachine::miLoadAutomatonClick() {
  // An empty path means the dialog was cancelled.
  const QString Path = Dialogs.OpenFile(odlgLoadAutomaton);
  if (Path.isEmpty()) return;
  // From the first load on, the system remembers where the user works.
  odlgLoadAutomaton.Directory.clear();
  sdlgSaveAutomaton.Directory.clear();

  // Read into a copy, so that a file that fails half-way changes nothing.
  TWorkspace Loaded = Workspace;
  // LoadAutomatonFile sets Direction to the kind of automaton the file held.
  TDirection Direction = TDirection::MealyToMoore;
  if (const auto Error = LoadAutomatonFile(FileSystemPath(Path), Loaded, Direction)) {
    ShowErrorBox(TextOf(*Error));
    return;
  }
  // Committed only after the whole file has been read without error.
  Workspace = Loaded;

  const bool FromMealy = Direction == TDirection::MealyToMoore;
  (FromMealy ? ui->rbtMealyToMoore : ui->rbtMooreToMealy)->setChecked(true);
  rbtMealyToMooreClick();
  if (FromMealy) {
    ShowMealy();
  } else {
    ShowMoore();
  }
  // With a non-null sender, the run rereads the grid just shown, rebuilds the other three automata
  // and ends with a message.
  miProcessAutomatonsClick(this);
  ui->pcPages->setCurrentWidget(ui->tsAutomatons);
}

// Returns false only when writing the file fails. An automaton that is not built, or a cancelled
// dialog, counts as done, so Save All moves on to the next automaton.
bool TfmStateMachine::SaveAutomaton(TAutomatonId Id) {
  // An empty file would pass for the automaton.
  if (ReportNotBuilt(Id)) return true;
  const TSaveCommand Command = SaveCommandOf(Id);
  // The same save request is reused for every automaton, so its title, filter and suffix are set
  // each time; MinMoore, for example, gets filter 2 and suffix mra.
  sdlgSaveAutomaton.Title = QString::fromUtf8(Command.Title);
  sdlgSaveAutomaton.SelectedFilter = Command.Filter;
  sdlgSaveAutomaton.DefaultSuffix = QString::fromLatin1(Command.Suffix);
  const QString Path = Dialogs.SaveFile(sdlgSaveAutomaton);
  if (Path.isEmpty()) return true;
  if (const auto Error = SaveAutomatonFile(Workspace, Id, FileSystemPath(Path))) {
    ShowErrorBox(TextOf(*Error));
    return false;
  }
  return true;
}

void TfmStateMachine::miSaveMealyClick() {
  SaveAutomaton(TAutomatonId::Mealy);
}

void TfmStateMachine::miSaveMinMealyClick() {
  SaveAutomaton(TAutomatonId::MinMealy);
}

void TfmStateMachine::miSaveMooreClick() {
  SaveAutomaton(TAutomatonId::Moore);
}

void TfmStateMachine::miSaveMinMooreClick() {
  SaveAutomaton(TAutomatonId::MinMoore);
}

void TfmStateMachine::bbSaveAllAutomatonsClick() {
  // Stops at the first write error; a cancelled dialog moves on to the next automaton.
  for (const TAutomatonId Id :
       {TAutomatonId::Mealy, TAutomatonId::MinMealy, TAutomatonId::Moore, TAutomatonId::MinMoore})
    if (!SaveAutomaton(Id)) return;
}

// ---- Graphs ----

void TfmStateMachine::GraphCommand(TAutomatonId Id) {
  // The page switches first, so the graph page is shown whatever happens next.
  ui->pcPages->setCurrentWidget(ui->tsGraphs);
  // GraphName is set before the check; the full-screen view uses it as its caption.
  GraphName = QString::fromUtf8(GraphNameOf(Id));
  if (ReportNotBuilt(Id)) {
    // The old picture is dropped here too, because GraphName now names a different automaton.
    GraphDisplay->Abandon();
    return;
  }
  // The graph is written to the display's dot file; ShowGraph then has it rendered and shown.
  if (const auto Error = WriteGraph(Workspace, Id, FileSystemPath(GraphDisplay->DotFile()))) {
    // An older graph in view or still rendering would pass for this one.
    GraphDisplay->Abandon();
    ShowErrorBox(TextOf(*Error));
    return;
  }
  ShowGraph();
}

void TfmStateMachine::ShowGraph() {
  GraphDisplay->ShowGraph();
}

void TfmStateMachine::miMealyGraphClick() {
  GraphCommand(TAutomatonId::Mealy);
}

void TfmStateMachine::miMooreGraphClick() {
  GraphCommand(TAutomatonId::Moore);
}

void TfmStateMachine::miMinMealyGraphClick() {
  GraphCommand(TAutomatonId::MinMealy);
}

void TfmStateMachine::miMinMooreGraphClick() {
  GraphCommand(TAutomatonId::MinMoore);
}

void TfmStateMachine::imgGraphClick() {
  // Shows the picture from the last graph command under that command's name.
  if (fmFullScreenGraph) GraphDisplay->OpenFullScreen(*fmFullScreenGraph, GraphName);
}

// ---- Output word, help, about ----

void TfmStateMachine::miOutputWordClick() {
  if (fmInputOutputWord) fmInputOutputWord->exec();
}

void TfmStateMachine::miInformationClick() {
  // ProgramDir ends in a slash, so the help path follows it directly.
  UrlOpener->OpenUrl(QUrl::fromLocalFile(ProgramDir + QStringLiteral("help/html/help.html")));
}

void TfmStateMachine::miAboutClick() {
  if (fmAbout) fmAbout->exec();
}

void TfmStateMachine::lbVelmorHintDblClick() {
  Dialogs.MessageBox(QStringLiteral("Наш ответ на критику:"), QStringLiteral("Отвянь, гнида!"),
                     TMessageIcon::Error, TMessageButtons::Ok);
}

// ---- Direction and processing ----

void TfmStateMachine::rbtMealyToMooreClick() {
  // Each side's count controls, clear button and grid editing follow that side's own radio button;
  // with neither button checked, both sides are locked.
  const bool FromMealy = ui->rbtMealyToMoore->isChecked();
  QWidget* const MealyControls[] = {
      ui->lbMealyStateCount, ui->seMealyStateCount, ui->lbMealyInputCount, ui->seMealyInputCount,
      ui->lbMealyOutCount,   ui->seMealyOutCount,   ui->bbClearMealy};
  for (QWidget* Control : MealyControls) Control->setEnabled(FromMealy);
  ui->sgMealyStates->SetEditing(FromMealy);
  ui->sgMealyOuts->SetEditing(FromMealy);

  const bool FromMoore = ui->rbtMooreToMealy->isChecked();
  QWidget* const MooreControls[] = {
      ui->lbMooreStateCount, ui->seMooreStateCount, ui->lbMooreInputCount, ui->seMooreInputCount,
      ui->lbMooreOutCount,   ui->seMooreOutCount,   ui->bbClearMoore};
  for (QWidget* Control : MooreControls) Control->setEnabled(FromMoore);
  ui->sgMooreStates->SetEditing(FromMoore);
}

void TfmStateMachine::miProcessAutomatonsClick(QObject* Sender) {
  // Only the grid of the checked direction is read; its automaton is the source for the other
  // three.
  TProcessResult Result;
  if (ui->rbtMealyToMoore->isChecked()) {
    ReadMealyGrid();
    Result = Workspace.ProcessAutomatons(TDirection::MealyToMoore);
  } else {
    ReadMooreGrid();
    Result = Workspace.ProcessAutomatons(TDirection::MooreToMealy);
  }
  // All four grids are rewritten, the source grid included, so each one shows what its automaton
  // holds.
  ShowMealy();
  ShowMoore();
  ShowMinMealy();
  ShowMinMoore();
  // A failed conversion is reported to every caller, in place of the
  // completion message. Start-up cannot fail: its automaton has one state.
  if (const QString Failure = ProcessFailureText(Result); !Failure.isEmpty())
    Dialogs.MessageBox(QString::fromUtf8(ProcessTitle), Failure, TMessageIcon::Warning,
                       TMessageButtons::Ok);
  else if (Sender != nullptr)
    Dialogs.MessageBox(QString::fromUtf8(ProcessTitle), QString::fromUtf8(ProcessDoneText),
                       TMessageIcon::Information, TMessageButtons::Ok);
  // Editing, resizing and clearing disable these commands; this is the only place that enables
  // them again.
  EnableResultCommands();
}

// ---- Result commands ----

void TfmStateMachine::SetResultCommandsEnabled(bool Enabled) {
  // The save and graph menus are switched as whole menus, which takes their items with them; the
  // buttons are switched one by one.
  ui->miSaveAutomatons->setEnabled(Enabled);
  ui->bbSaveAllAutomatons->setEnabled(Enabled);
  ui->bbSaveMealy->setEnabled(Enabled);
  ui->bbSaveMoore->setEnabled(Enabled);
  ui->miOutputWord->setEnabled(Enabled);
  ui->bbOutputWord->setEnabled(Enabled);
  ui->miGraphs->setEnabled(Enabled);
  ui->bbMealyGraph->setEnabled(Enabled);
  ui->bbMooreGraph->setEnabled(Enabled);
  ui->bbMinMealyGraph->setEnabled(Enabled);
  ui->bbMinMooreGraph->setEnabled(Enabled);
}

void TfmStateMachine::DisableResultCommands() {
  SetResultCommandsEnabled(false);
}

void TfmStateMachine::EnableResultCommands() {
  SetResultCommandsEnabled(true);
}

// ---- Grids ----

// The spin edits are written without their change events: those would
// resize the automaton to a mix of old and new counts on the way, and an
// automaton that could not be built (no states) would come back as a
// one-state one. An empty automaton shows as bounds in the spin edits, and
// SetSize refuses its zero counts, so it stays empty.
void TfmStateMachine::ShowMealyHeaders() {
  TMealyAutomaton& Mealy = Workspace.Mealy;
  const TCounts Counts = CountsOf(Mealy);
  {
    const QSignalBlocker States(ui->seMealyStateCount);
    const QSignalBlocker Inputs(ui->seMealyInputCount);
    const QSignalBlocker Outputs(ui->seMealyOutCount);
    ui->seMealyStateCount->setValue(Counts.States);
    ui->seMealyInputCount->setValue(Counts.Inputs);
    ui->seMealyOutCount->setValue(Counts.Outputs);
  }
  SetSize(Mealy, Counts);
  // Both Mealy grids get the same headers, taken from the automaton rather than from the spin
  // edits.
  for (TStringGrid* Grid : {ui->sgMealyStates, ui->sgMealyOuts})
    WriteMealyHeaders(Mealy.GetStateCount(), Mealy.GetInputCount(), *Grid);
}

void TfmStateMachine::ShowMooreHeaders() {
  TMooreAutomaton& Moore = Workspace.Moore;
  const TCounts Counts = CountsOf(Moore);
  {
    const QSignalBlocker States(ui->seMooreStateCount);
    const QSignalBlocker Inputs(ui->seMooreInputCount);
    const QSignalBlocker Outputs(ui->seMooreOutCount);
    ui->seMooreStateCount->setValue(Counts.States);
    ui->seMooreInputCount->setValue(Counts.Inputs);
    ui->seMooreOutCount->setValue(Counts.Outputs);
  }
  SetSize(Moore, Counts);
  WriteMooreHeaders(Moore.GetStateCount(), Moore.GetInputCount(), *ui->sgMooreStates);
}

void TfmStateMachine::ResizeMealyFromSpinEdits() {
  // The automaton takes the spin edits' counts, and ShowMealyHeaders then writes back the counts
  // it holds, so a refused count shows as the automaton's own. Any resize leaves the results
  // stale, so their commands are disabled.
  SetSize(Workspace.Mealy, {static_cast<TNumber>(ui->seMealyStateCount->value()),
                            static_cast<TNumber>(ui->seMealyInputCount->value()),
                            static_cast<TNumber>(ui->seMealyOutCount->value())});
  ShowMealyHeaders();
  DisableResultCommands();
}

void TfmStateMachine::ResizeMooreFromSpinEdits() {
  SetSize(Workspace.Moore, {static_cast<TNumber>(ui->seMooreStateCount->value()),
                            static_cast<TNumber>(ui->seMooreInputCount->value()),
                            static_cast<TNumber>(ui->seMooreOutCount->value())});
  ShowMooreHeaders();
  DisableResultCommands();
}

void TfmStateMachine::ShowMealy() {
  ShowMealyHeaders();
  WriteMealyCells(Workspace.Mealy, *ui->sgMealyStates, *ui->sgMealyOuts);
}

void TfmStateMachine::ShowMoore() {
  ShowMooreHeaders();
  WriteMooreCells(Workspace.Moore, *ui->sgMooreStates);
}

// Text still in an open editor (F5 pressed while typing) belongs to the
// table, so it is committed before the grids are read.
void TfmStateMachine::ReadMealyGrid() {
  ui->sgMealyStates->EndEditing(true);
  ui->sgMealyOuts->EndEditing(true);
  // The automaton is resized to match the spin edits before the cells are read into it; afterwards
  // the grids are rewritten from what was read.
  ResizeMealyFromSpinEdits();
  ReadMealyCells(*ui->sgMealyStates, *ui->sgMealyOuts, Workspace.Mealy);
  ShowMealy();
}

void TfmStateMachine::ReadMooreGrid() {
  ui->sgMooreStates->EndEditing(true);
  ResizeMooreFromSpinEdits();
  ReadMooreCells(*ui->sgMooreStates, Workspace.Moore);
  ShowMoore();
}

void TfmStateMachine::ShowMinMealy() {
  // The minimised automata have no spin edits, so only their grids are rewritten.
  const TMealyAutomaton& MinMealy = Workspace.MinMealy;
  for (TStringGrid* Grid : {ui->sgMinMealyStates, ui->sgMinMealyOuts})
    WriteMealyHeaders(MinMealy.GetStateCount(), MinMealy.GetInputCount(), *Grid);
  WriteMealyCells(MinMealy, *ui->sgMinMealyStates, *ui->sgMinMealyOuts);
}

void TfmStateMachine::ShowMinMoore() {
  const TMooreAutomaton& MinMoore = Workspace.MinMoore;
  WriteMooreHeaders(MinMoore.GetStateCount(), MinMoore.GetInputCount(), *ui->sgMinMooreStates);
  WriteMooreCells(MinMoore, *ui->sgMinMooreStates);
}

void TfmStateMachine::seMealyStateCountChange() {
  ResizeMealyFromSpinEdits();
}

void TfmStateMachine::seMooreStateCountChange() {
  ResizeMooreFromSpinEdits();
}

void TfmStateMachine::bbClearMealyClick() {
  // Clearing leaves the results stale, just as a resize does.
  Workspace.Mealy.Clear();
  ShowMealy();
  DisableResultCommands();
}

void TfmStateMachine::bbClearMooreClick() {
  Workspace.Moore.Clear();
  ShowMoore();
  DisableResultCommands();
}

// ---- Editing the entry grids ----

void TfmStateMachine::sgMealyStatesGetEditText(TStringGrid* Grid, int /*Col*/, int Row,
                                               const QString& Text) {
  // The state names of the Moore grid are not data.
  if (Grid->GridLayout() == TGridLayout::Moore && Row == 1) {
    // The edit is refused before anything is recorded, so Escape has no start text for this cell.
    Grid->RefuseEdit();
    return;
  }
  // The starting text and the grid are kept so that Escape can put the text back; the result
  // commands are disabled because the table may change.
  EditStartText = Text;
  EditStartGrid = Grid;
  DisableResultCommands();
}

void TfmStateMachine::sgMealyStatesKeyDown(TStringGrid* Grid, int /*Key*/,
                                           Qt::KeyboardModifiers /*Modifiers*/) {
  // Records the cursor at the key press, before the grid moves it; sgMealyStatesKeyUp starts from
  // this cell, not from where the grid put the cursor.
  EditCol = Grid->Col();
  EditRow = Grid->Row();
}

// The grid has already moved the cursor one cell for an arrow key, without
// wrapping; this lands on the same cell inside the table, wraps at its edges,
// skips the Moore state names and makes Enter run down column by column.
void TfmStateMachine::sgMealyStatesKeyUp(TStringGrid* Grid, int Key,
                                         Qt::KeyboardModifiers Modifiers) {
  // With Shift, Ctrl, Alt or a mouse button held, as in a Shift+arrow selection, the grid's own
  // move stands.
  if (!ShiftStateEmpty(Modifiers, QGuiApplication::mouseButtons())) return;
  const std::optional<TGridKey> Move = GridKeyOf(Key);
  if (!Move) return;
  // A grid without data cells (an automaton that could not be built) has
  // nowhere to go.
  if (Grid->ColCount() < 2 || Grid->RowCount() <= Grid->FixedRows()) return;
  // Escape drops the editor's text. If the edit started in this grid and the cursor has not moved
  // since, the recorded cell gets its starting text back, and MoveCursor then leaves the cursor on
  // that cell.
  if (*Move == TGridKey::Escape) {
    Grid->EndEditing(false);
    if (Grid == EditStartGrid) Grid->SetCell(EditCol, EditRow, EditStartText);
  }
  const TGridShape Shape{Grid->ColCount(), Grid->RowCount(), Grid->FixedRows(),
                         Grid->GridLayout() == TGridLayout::Moore};
  // In a Mealy grid with 4 columns, 3 rows and one fixed row, Right at (3, 1) wraps to (1, 1), and
  // Down at (2, 2) wraps to (2, 1).
  const TGridCell Next = MoveCursor(*Move, Shape, {EditCol, EditRow});
  EditCol = Next.Col;
  EditRow = Next.Row;
  Grid->SetCurrentCell(EditCol, EditRow);
}

}  // namespace kviral
