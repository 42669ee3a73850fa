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
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "graphs/renderer.h"
#include "model/automaton.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/graph_view.h"
#include "ui/main_window.h"

namespace kviral {
namespace {

constexpr int States = 33;
constexpr int Inputs = 3;
constexpr int Outputs = 4;
constexpr int TimeLimitMs = 60000;

MealyAutomaton denseMealy() {
  MealyAutomaton mealy;
  mealy.resize({States, Inputs, Outputs});
  for (int i = 1; i <= Inputs; ++i)
    for (int s = 1; s <= States; ++s)
      mealy.setCell(s, i, (s * (i + 2) + i) % States + 1, (s + i) % Outputs + 1);
  return mealy;
}

struct Stats {
  double mean;
  double median;
};

Stats statsOf(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (const double time : times) sum += time;
  const std::size_t half = times.size() / 2;
  const double median = times.size() % 2 != 0 ? times[half] : (times[half - 1] + times[half]) / 2;
  return {sum / double(times.size()), median};
}

class Bench {
 public:
  Bench() {
    if (!m_folder.isValid() || !QFile::copy(QCoreApplication::applicationDirPath() + "/NoGraph.jpg",
                                            m_folder.filePath("NoGraph.jpg"))) {
      std::fprintf(stderr, "no NoGraph.jpg beside the benchmark\n");
      std::exit(1);
    }
    m_renderer = findRenderer(QString());
    if (m_renderer.isEmpty()) {
      std::fprintf(stderr, "Graphviz dot is needed on the search path\n");
      std::exit(1);
    }
    m_window = std::make_unique<MainWindow>(m_dialogs, MainWindowServices{m_folder.path()});
    m_window->show();
    m_window->enterAutomaton(denseMealy(), false);
    m_button = m_window->findChild<QAbstractButton*>("bbMealyGraph");
    // The button is clicked where the user sees it.
    m_window->findChild<QTabWidget*>("pcPages")->setCurrentWidget(
        m_window->findChild<QWidget*>("tsGraphs"));
    QApplication::processEvents();
  }

  // From the click to the picture painted.
  double graphCommand() {
    QEventLoop loop;
    bool shown = false;
    GraphView& view = m_window->graphView();
    const auto done = QObject::connect(&view, &GraphView::shown, &loop, [&] {
      shown = true;
      loop.quit();
    });
    const auto failed = QObject::connect(&view, &GraphView::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(TimeLimitMs, &loop, &QEventLoop::quit);
    QElapsedTimer clock;
    clock.start();
    m_button->click();
    if (view.isRendering()) loop.exec();
    QApplication::processEvents();
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    QObject::disconnect(done);
    QObject::disconnect(failed);
    if (!shown) {
      std::fprintf(stderr, "the graph was not shown\n");
      for (const test::ShownMessage& box : m_dialogs.messages)
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
      std::exit(1);
    }
    return ms;
  }

  // The renderer alone on the description the command wrote.
  double dotAlone() {
    QProcess dot;
    dot.setProgram(m_renderer);
    dot.setArguments(
        {"-Tjpg", m_folder.filePath("temp.dot"), "-o", m_folder.filePath("alone.jpg")});
    QElapsedTimer clock;
    clock.start();
    dot.start();
    if (!dot.waitForFinished(TimeLimitMs) || dot.exitCode() != 0) {
      std::fprintf(stderr, "dot failed\n");
      std::exit(1);
    }
    return double(clock.nsecsElapsed()) / 1e6;
  }

 private:
  QTemporaryDir m_folder;
  QString m_renderer;
  test::FakeUserDialogs m_dialogs;  // answers every box at once
  std::unique_ptr<MainWindow> m_window;
  QAbstractButton* m_button = nullptr;
};

}  // namespace
}  // namespace kviral

int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;

  kviral::Bench bench;
  bench.graphCommand();  // warm-up: fonts, image plug-ins, the file cache
  bench.dotAlone();
  std::vector<double> command;
  std::vector<double> alone;
  for (int run = 0; run < runs; ++run) {
    command.push_back(bench.graphCommand());
    alone.push_back(bench.dotAlone());
  }

  const kviral::Stats c = kviral::statsOf(command);
  const kviral::Stats a = kviral::statsOf(alone);
  std::printf("Mealy graph, %d states, %d inputs, %d edges; %d alternating runs each\n",
              kviral::States, kviral::Inputs, kviral::States * kviral::Inputs, runs);
  std::printf("                         mean ms  median ms\n");
  std::printf("graph command (click)   %8.1f   %8.1f\n", c.mean, c.median);
  std::printf("dot -Tjpg alone         %8.1f   %8.1f\n", a.mean, a.median);
  std::printf("ratio                   %8.3f   %8.3f   (goal <= 1.3)\n", c.mean / a.mean,
              c.median / a.median);
  return 0;
}
