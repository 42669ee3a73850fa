// A graph command of the main window from the click to the picture in view,
// against the renderer alone (`dot -Tjpg`) on the same description. The
// automaton has 33 states and 3 inputs, every cell defined: 99 edges, about
// what a student's largest automaton looks like. Goal: the command takes at
// most 1.3 times as long as the renderer alone.
//
// The runs alternate between the two, so that both see the same load of a
// shared machine; the figures are wall-clock times, what the user waits.
//   graph_bench [RUNS]   (default 15)
#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graphs/renderer.h"
#include "model/automaton.h"
#include "ui/dialogs/graph_display.h"
#include "ui/main_window.h"

namespace kviral {
namespace {

constexpr int States = 33;
constexpr int Inputs = 3;
constexpr int Outputs = 4;
constexpr int TimeLimitMs = 60000;

class TSilentDialogs final : public IUserDialogs {
 public:
  TMessageAnswer MessageBox(const QString&, const QString& Text, TMessageIcon Icon,
                            TMessageButtons Buttons) override {
    if (Icon == TMessageIcon::Error) std::fprintf(stderr, "error: %s\n", qPrintable(Text));
    return Buttons == TMessageButtons::Ok ? TMessageAnswer::Ok : TMessageAnswer::Yes;
  }
  QString OpenFile(const TFileDialogRequest&) override { return {}; }
  QString SaveFile(const TFileDialogRequest&) override { return {}; }
};

TMealyAutomaton DenseMealy() {
  TMealyAutomaton Mealy;
  TNumber S = States, I = Inputs, O = Outputs;
  Mealy.SetSize(S, I, O);
  for (int i = 1; i <= Inputs; ++i)
    for (int s = 1; s <= States; ++s)
      Mealy.SetCell(TNumber(s), TNumber(i), TNumber((s * (i + 2) + i) % States + 1),
                    TNumber((s + i) % Outputs + 1));
  return Mealy;
}

struct TStats {
  double Mean;
  double Median;
};

TStats StatsOf(std::vector<double> Times) {
  std::sort(Times.begin(), Times.end());
  double Sum = 0;
  for (double Time : Times) Sum += Time;
  const std::size_t Half = Times.size() / 2;
  const double Median = Times.size() % 2 != 0 ? Times[Half] : (Times[Half - 1] + Times[Half]) / 2;
  return {Sum / double(Times.size()), Median};
}

class TBench {
 public:
  TBench() {
    if (!Folder.isValid() || !QFile::copy(QCoreApplication::applicationDirPath() + "/NoGraph.jpg",
                                          Folder.filePath("NoGraph.jpg"))) {
      std::fprintf(stderr, "no NoGraph.jpg beside the benchmark\n");
      std::exit(1);
    }
    Renderer = FindRenderer(QString());
    if (Renderer.isEmpty()) {
      std::fprintf(stderr, "Graphviz dot is needed on the search path\n");
      std::exit(1);
    }
    TMainWindowSetup Setup;
    Setup.ProgramDir = Folder.path();
    Window = std::make_unique<TfmStateMachine>(Dialogs, Setup);
    Window->show();
    Window->GetWorkspace().Mealy = DenseMealy();
    Window->ShowMealy();
    Window->miProcessAutomatonsClick(nullptr);
    Button = Window->findChild<QAbstractButton*>("bbMealyGraph");
    QApplication::processEvents();
  }

  // From the click to the picture painted.
  double GraphCommand() {
    QEventLoop Loop;
    bool Shown = false;
    const auto Done = QObject::connect(&Window->GetGraphDisplay(), &TGraphDisplay::GraphFinished,
                                       &Loop, [&](bool Ok) {
                                         Shown = Ok;
                                         Loop.quit();
                                       });
    QTimer::singleShot(TimeLimitMs, &Loop, &QEventLoop::quit);
    QElapsedTimer Clock;
    Clock.start();
    Button->click();
    if (Window->GetGraphDisplay().IsRendering()) Loop.exec();
    QApplication::processEvents();
    const double Ms = double(Clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(Done);
    if (!Shown) {
      std::fprintf(stderr, "the graph was not shown\n");
      std::exit(1);
    }
    return Ms;
  }

  // The renderer alone on the description the command wrote.
  double DotAlone() {
    QProcess Dot;
    Dot.setProgram(Renderer);
    Dot.setArguments({"-Tjpg", Folder.filePath("temp.dot"), "-o", Folder.filePath("alone.jpg")});
    QElapsedTimer Clock;
    Clock.start();
    Dot.start();
    if (!Dot.waitForFinished(TimeLimitMs) || Dot.exitCode() != 0) {
      std::fprintf(stderr, "dot failed\n");
      std::exit(1);
    }
    return double(Clock.nsecsElapsed()) / 1e6;
  }

 private:
  QTemporaryDir Folder;
  QString Renderer;
  TSilentDialogs Dialogs;
  std::unique_ptr<TfmStateMachine> Window;
  QAbstractButton* Button = nullptr;
};

}  // namespace
}  // namespace kviral

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  const int Runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  kviral::TBench Bench;
  Bench.GraphCommand();  // warm-up: fonts, image plug-ins, the file cache
  Bench.DotAlone();
  std::vector<double> Command, Alone;
  for (int Run = 0; Run < Runs; ++Run) {
    Command.push_back(Bench.GraphCommand());
    Alone.push_back(Bench.DotAlone());
  }

  const kviral::TStats C = kviral::StatsOf(Command);
  const kviral::TStats A = kviral::StatsOf(Alone);
  std::printf("Mealy graph, %d states, %d inputs, %d edges; %d alternating runs each\n",
              kviral::States, kviral::Inputs, kviral::States * kviral::Inputs, Runs);
  std::printf("                         mean ms  median ms\n");
  std::printf("graph command (click)   %8.1f   %8.1f\n", C.Mean, C.Median);
  std::printf("dot -Tjpg alone         %8.1f   %8.1f\n", A.Mean, A.Median);
  std::printf("ratio                   %8.3f   %8.3f   (goal <= 1.3)\n", C.Mean / A.Mean,
              C.Median / A.Median);
  return 0;
}
