// The main window as the program builds it, with its three modal windows,
// and everything outside it stood in for: a scripted user answering the boxes
// and file dialogs, a temporary program folder, a recording URL opener.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QList>
#include <QMenu>
#include <QRadioButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <memory>

#include "files/automaton_file.h"
#include "model/automaton.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/dialogs/about.h"
#include "ui/dialogs/full_screen_graph.h"
#include "ui/dialogs/input_output_word.h"
#include "ui/dialogs/url_opener.h"
#include "ui/main_window.h"
#include "ui/string_grid.h"
#include "ui/user_dialogs.h"

namespace kviral {

class TRecordingOpener final : public IUrlOpener {
 public:
  void OpenUrl(const QUrl& Url) override { Opened.push_back(Url); }
  QList<QUrl> Opened;
};

struct TMealyCellValue {
  int State, Input, Next, Output;
};

inline TMealyAutomaton MakeMealy(int States, int Inputs, int Outputs,
                                 std::initializer_list<TMealyCellValue> Cells) {
  TMealyAutomaton Mealy;
  Mealy.Init();
  TNumber S = TNumber(States), I = TNumber(Inputs), O = TNumber(Outputs);
  if (Mealy.SetSize(S, I, O) != 0) qFatal("bad test automaton size");
  for (const TMealyCellValue& C : Cells)
    if (Mealy.SetCell(TNumber(C.State), TNumber(C.Input), TNumber(C.Next), TNumber(C.Output)) != 0)
      qFatal("bad test automaton cell");
  return Mealy;
}

// Marks of states 1.., then the next states row by row, one input a row.
inline TMooreAutomaton MakeMoore(int States, int Inputs, int Outputs, const QList<int>& Marks,
                                 const QList<QList<int>>& Next) {
  TMooreAutomaton Moore;
  Moore.Init();
  TNumber S = TNumber(States), I = TNumber(Inputs), O = TNumber(Outputs);
  if (Moore.SetSize(S, I, O) != 0) qFatal("bad test automaton size");
  for (int s = 1; s <= States; ++s)
    if (Moore.SetStateOutput(TNumber(s), TNumber(Marks[s - 1])) != 0) qFatal("bad test mark");
  for (int i = 1; i <= Inputs; ++i)
    for (int s = 1; s <= States; ++s)
      if (Moore.SetNextState(TNumber(s), TNumber(i), TNumber(Next[i - 1][s - 1])) != 0)
        qFatal("bad test transition");
  return Moore;
}

// 3 states, 2 inputs, 2 outputs, one cell left undefined; its minimised
// forms differ from it.
inline TMealyAutomaton SampleMealy() {
  return MakeMealy(
      3, 2, 2,
      {{1, 1, 2, 1}, {1, 2, 3, 2}, {2, 1, 3, 1}, {2, 2, 1, 2}, {3, 1, 2, 1}, {3, 2, 1, 2}});
}

inline TMooreAutomaton SampleMoore() {
  return MakeMoore(4, 2, 3, {1, 2, 3, 2}, {{2, 3, 4, 1}, {4, 1, 2, 0}});
}

// The exact file text of each workspace automaton: equal texts, equal
// automata.
inline QStringList WorkspaceTexts(const TWorkspace& Work) {
  return {QString::fromStdString(MealyFileText(Work.Mealy)),
          QString::fromStdString(MooreFileText(Work.Moore)),
          QString::fromStdString(MealyFileText(Work.MinMealy)),
          QString::fromStdString(MooreFileText(Work.MinMoore))};
}

class TWindowRig {
 public:
  // Renderer: nullptr for the real one (Graphviz dot).
  explicit TWindowRig(IGraphRenderer* Renderer = nullptr) {
    if (!Folder.isValid()) qFatal("no temporary folder");
    // The build places the placeholder beside the program.
    if (!QFile::copy(QCoreApplication::applicationDirPath() + "/NoGraph.jpg",
                     ProgramDir() + "NoGraph.jpg"))
      qFatal("no NoGraph.jpg beside the test");
    TMainWindowSetup Setup;
    Setup.ProgramDir = Folder.path();
    Setup.Renderer = Renderer;
    Setup.UrlOpener = &Opener;
    Window = std::make_unique<TfmStateMachine>(Dialogs, Setup);
    OutputWord =
        std::make_unique<TfmInputOutputWord>(Window->GetWorkspace().Mealy, Dialogs, Window.get());
    FullScreen = std::make_unique<TfmFullScreenGraph>(Window.get());
    About = std::make_unique<TfmAbout>(Opener, Window.get());
    Window->SetWindows(*OutputWord, *FullScreen, *About);
    Window->show();
    if (!QTest::qWaitForWindowActive(Window.get())) qFatal("the window did not open");
  }
  ~TWindowRig() {
    About.reset();
    FullScreen.reset();
    OutputWord.reset();
    Window.reset();
  }

  QString ProgramDir() const { return Folder.path() + "/"; }
  QString PathIn(const QString& Name) const { return ProgramDir() + Name; }

  template <class T>
  T* Find(const char* Name) const {
    T* Child = Window->findChild<T*>(QString::fromLatin1(Name));
    if (Child == nullptr) qFatal("no control %s", Name);
    return Child;
  }
  // A child of the graphs tab: the full-screen window has its own names.
  template <class T>
  T* OnGraphsTab(const char* Name) const {
    T* Child = Find<QWidget>("tsGraphs")->findChild<T*>(QString::fromLatin1(Name));
    if (Child == nullptr) qFatal("no control %s on the graphs tab", Name);
    return Child;
  }

  // Clicks a button or triggers a menu item, as the user would.
  void Trigger(const char* Name) const {
    QObject* Control = Window->findChild<QObject*>(QString::fromLatin1(Name));
    if (auto* Button = qobject_cast<QAbstractButton*>(Control)) {
      if (!Button->isEnabled()) qFatal("%s is disabled", Name);
      QTest::mouseClick(Button, Qt::LeftButton);
    } else if (auto* Action = qobject_cast<QAction*>(Control)) {
      if (!Action->isEnabled()) qFatal("%s is disabled", Name);
      Action->trigger();
    } else {
      qFatal("no command %s", Name);
    }
  }

  // Puts an automaton into the entry tables and processes it without a box.
  void Enter(const TMealyAutomaton& Mealy) {
    Find<QRadioButton>("rbtMealyToMoore")->click();
    Window->GetWorkspace().Mealy = Mealy;
    Window->ShowMealy();
    Window->miProcessAutomatonsClick(nullptr);
  }
  void Enter(const TMooreAutomaton& Moore) {
    Find<QRadioButton>("rbtMooreToMealy")->click();
    Window->GetWorkspace().Moore = Moore;
    Window->ShowMoore();
    Window->miProcessAutomatonsClick(nullptr);
  }

  // Every cell text of the six grids.
  QStringList GridTexts() const {
    QStringList Texts;
    for (const char* Name : {"sgMealyStates", "sgMealyOuts", "sgMooreStates", "sgMinMealyStates",
                             "sgMinMealyOuts", "sgMinMooreStates"}) {
      const TStringGrid* Grid = Find<TStringGrid>(Name);
      Texts << QString("%1 %2x%3").arg(Name).arg(Grid->ColCount()).arg(Grid->RowCount());
      for (int r = 0; r < Grid->RowCount(); ++r)
        for (int c = 0; c < Grid->ColCount(); ++c) Texts << Grid->Cell(c, r);
    }
    return Texts;
  }

  // The enabled state of the eleven result controls, in their order.
  QList<bool> ResultCommands() const {
    QList<bool> States;
    for (const char* Name :
         {"miSaveAutomatons", "bbSaveAllAutomatons", "bbSaveMealy", "bbSaveMoore", "miOutputWord",
          "bbOutputWord", "miGraphs", "bbMealyGraph", "bbMooreGraph", "bbMinMealyGraph",
          "bbMinMooreGraph"}) {
      const QObject* Control = Find<QObject>(Name);
      if (const auto* Menu = qobject_cast<const QMenu*>(Control))
        States << Menu->menuAction()->isEnabled();
      else if (const auto* Action = qobject_cast<const QAction*>(Control))
        States << Action->isEnabled();
      else
        States << qobject_cast<const QWidget*>(Control)->isEnabled();
    }
    return States;
  }

  QTemporaryDir Folder;  // the program's folder
  TFakeUserDialogs Dialogs;
  TRecordingOpener Opener;
  std::unique_ptr<TfmStateMachine> Window;
  std::unique_ptr<TfmInputOutputWord> OutputWord;
  std::unique_ptr<TfmFullScreenGraph> FullScreen;
  std::unique_ptr<TfmAbout> About;
};

// Runs Act on the next modal window once it is shown, then closes that
// window if Act left it open. Act must not end the test: it records what it
// sees, and the test checks that after the command has returned. Gives up
// after a minute, so a command that shows nothing cannot hang the test.
inline void OnNextModal(std::function<void(QWidget& Modal)> Act) {
  auto* Timer = new QTimer;
  const QDeadlineTimer Deadline(60000);
  QObject::connect(Timer, &QTimer::timeout, [Timer, Act = std::move(Act), Deadline] {
    QWidget* Modal = QApplication::activeModalWidget();
    if (Modal == nullptr && !Deadline.hasExpired()) return;
    Timer->stop();
    Timer->deleteLater();
    if (Modal == nullptr) return;
    Act(*Modal);
    if (Modal->isVisible()) Modal->close();
  });
  Timer->start(10);
}

}  // namespace kviral
