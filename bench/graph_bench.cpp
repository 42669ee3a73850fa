// The graph of an automaton from the click to the picture in view (the
// window's path) and from `kviral-cli render` to the SVG file (the command
// line's path), against `dot -Tsvg` alone with its default layout on the
// same description. Four graphs: 10 states x 4 inputs, and at MaxTableSize
// (255) states: 6 inputs (dense), a full 255 x 255 table and a ring. The
// cases keep the names they had while 33 was the limit, so that figures
// compare.
//
// Goals: the full graph within 0.05 times the default dot's time, the
// dense one (6 inputs) within 0.5 times, the small ones (which keep dot's
// default layout, so the picture is dot's own) within 1.1 times.
//
// The runs alternate between the paths, so that all see the same load of a
// shared machine. Both wall-clock time (what the user waits) and processor
// time (user + system, children included; steadier on a loaded machine)
// are given, as medians. The default layout of the full graph takes about
// a minute, so it runs twice only.
//   graph_bench [RUNS]   (default 5)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "files/automaton_file.h"
#include "graphs/dot_writer.h"
#include "graphs/layout_policy.h"
#include "graphs/renderer.h"
#include "model/automaton.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/graph/graph_view.h"
#include "ui/window/main_window.h"

extern char** environ;

namespace kviral {
namespace {

constexpr int TimeLimitMs = 180000;

MealyAutomaton tableOf(int states, int inputs, int outputs, bool ring) {
  MealyAutomaton mealy;
  mealy.resize({states, inputs, outputs});
  std::uint32_t seed = 33;
  const auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return seed >> 8;
  };
  for (int s = 1; s <= states; ++s)
    for (int i = 1; i <= inputs; ++i) {
      const int to = ring ? s % states + 1 : int(next() % std::uint32_t(states)) + 1;
      mealy.setCell(s, i, to, int(next() % std::uint32_t(outputs)) + 1);
    }
  return mealy;
}

struct Case {
  const char* name;
  MealyAutomaton automaton;
};

struct Sample {
  double wallMs = 0;
  double cpuMs = 0;
  long maxRssKb = 0;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

double cpuMsOf(const rusage& usage) {
  return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

// A program run and waited for on its own, so that its resources are its
// (and its children's) only. Its peak memory comes from GNU time: a child
// of this large process would count this process's memory as its own.
Sample runProgram(const std::vector<std::string>& arguments, const QString& memoryFile) {
  std::vector<std::string> command = {"/usr/bin/time", "-f", "%M", "-o", memoryFile.toStdString()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (const std::string& argument : command) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  QElapsedTimer clock;
  clock.start();
  pid_t pid = 0;
  if (::posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s failed\n", argv[0]);
    std::exit(1);
  }
  QFile memory(memoryFile);
  memory.open(QIODevice::ReadOnly);
  return {double(clock.nsecsElapsed()) / 1e6, cpuMsOf(usage), memory.readAll().trimmed().toLong()};
}

class Bench {
 public:
  Bench() {
    if (!m_folder.isValid() || findRenderer(QString()).isEmpty()) {
      std::fprintf(stderr, "a temporary folder and Graphviz dot on the search path are needed\n");
      std::exit(1);
    }
    m_window = std::make_unique<MainWindow>(m_dialogs, MainWindowServices{m_folder.path()});
    m_window->show();
    m_window->findChild<QTabWidget*>("pcPages")->setCurrentWidget(
        m_window->findChild<QWidget*>("tsGraphs"));
    m_button = m_window->findChild<QAbstractButton*>("bbMealyGraph");
    QApplication::processEvents();
  }

  void use(const Case& c) {
    m_window->enterAutomaton(c.automaton, false);
    m_description = graphText(c.automaton);
    m_dotFile = m_folder.filePath("graph.dot").toStdString();
    m_mlaFile = m_folder.filePath("graph.mla").toStdString();
    writeFile(m_dotFile, m_description);
    writeFile(m_mlaFile, fileText(c.automaton));
  }
  const std::string& description() const { return m_description; }

  // From the click to the graph painted.
  Sample window() {
    QEventLoop loop;
    bool shown = false;
    GraphView& view = m_window->graphView();
    const auto done = QObject::connect(&view, &GraphView::shown, &loop, [&] {
      shown = true;
      loop.quit();
    });
    const auto failed = QObject::connect(&view, &GraphView::failed, &loop, &QEventLoop::quit);
    QTimer::singleShot(TimeLimitMs, &loop, &QEventLoop::quit);
    rusage selfBefore{}, childrenBefore{};
    ::getrusage(RUSAGE_SELF, &selfBefore);
    ::getrusage(RUSAGE_CHILDREN, &childrenBefore);
    QElapsedTimer clock;
    clock.start();
    m_button->click();
    if (view.isRendering()) loop.exec();
    m_window->repaint();
    const double wall = double(clock.nsecsElapsed()) / 1e6;
    rusage selfAfter{}, childrenAfter{};
    ::getrusage(RUSAGE_SELF, &selfAfter);
    ::getrusage(RUSAGE_CHILDREN, &childrenAfter);
    QObject::disconnect(done);
    QObject::disconnect(failed);
    if (!shown) {
      std::fprintf(stderr, "the graph was not shown\n");
      for (const test::ShownMessage& box : m_dialogs.messages)
        std::fprintf(stderr, "%s\n", qPrintable(box.text));
      std::exit(1);
    }
    m_picture = view.picture();
    return {
        wall,
        cpuMsOf(selfAfter) - cpuMsOf(selfBefore) + cpuMsOf(childrenAfter) - cpuMsOf(childrenBefore),
        selfAfter.ru_maxrss};
  }

  Sample cli() {
    const std::string cli = (QCoreApplication::applicationDirPath() + "/kviral-cli").toStdString();
    return runProgram({cli, "render", m_mlaFile, m_folder.filePath("cli.svg").toStdString()},
                      m_folder.filePath("memory"));
  }

  Sample dotAlone() {
    const Sample sample =
        runProgram({"dot", "-Tsvg", m_dotFile, "-o", m_folder.filePath("alone.svg").toStdString()},
                   m_folder.filePath("memory"));
    QFile alone(m_folder.filePath("alone.svg"));
    alone.open(QIODevice::ReadOnly);
    m_alone = alone.readAll();
    return sample;
  }

  // The window shows exactly what dot draws by default.
  bool sameAsDotAlone() const { return !m_picture.isEmpty() && m_picture == m_alone; }

 private:
  static void writeFile(const std::string& path, const std::string& text) {
    QFile file(QString::fromStdString(path));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.data(), qint64(text.size()));
  }

  QTemporaryDir m_folder;
  test::FakeUserDialogs m_dialogs;  // answers every box at once
  std::unique_ptr<MainWindow> m_window;
  QAbstractButton* m_button = nullptr;
  std::string m_description;
  std::string m_dotFile;
  std::string m_mlaFile;
  QByteArray m_picture;
  QByteArray m_alone;
};

}  // namespace
}  // namespace kviral

int main(int argc, char* argv[]) {
  using namespace kviral;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

  const Case cases[] = {
      {"10 x 4", tableOf(10, 4, 4, false)},
      {"33 x 6 dense", tableOf(MaxTableSize, 6, 4, false)},
      {"33 x 33 full", tableOf(MaxTableSize, MaxTableSize, MaxTableSize, false)},
      {"33 ring", tableOf(MaxTableSize, 2, 2, true)},
  };
  Bench bench;
  std::printf("%d alternating runs each (the full graph's default dot: two); medians\n", runs);
  std::printf("%-13s %5s %-8s | %9s %9s %9s | %7s %7s | %7s %7s | %s\n", "graph", "edges", "layout",
              "window", "cli", "dot", "win/dot", "cli/dot", "win/dot", "cli/dot", "same picture");
  std::printf("%-13s %5s %-8s | %9s %9s %9s | %15s | %15s |\n", "", "", "", "wall ms", "wall ms",
              "wall ms", "wall", "cpu");
  long windowRss = 0, windowRssBefore = 0, cliRss = 0, dotRss = 0;
  for (const Case& c : cases) {
    bench.use(c);
    const GraphSize size = graphSizeOf(bench.description());
    const bool full = size.edges > RoutedEdgesMaxEdges;
    if (full) {
      rusage self{};
      ::getrusage(RUSAGE_SELF, &self);
      windowRssBefore = self.ru_maxrss;
    }
    bench.window();  // warm-up: fonts, the file cache
    std::vector<double> windowWall, windowCpu, cliWall, cliCpu, dotWall, dotCpu;
    bool same = true;
    for (int run = 0; run < runs; ++run) {
      const Sample w = bench.window();
      const Sample l = bench.cli();
      windowWall.push_back(w.wallMs);
      windowCpu.push_back(w.cpuMs);
      cliWall.push_back(l.wallMs);
      cliCpu.push_back(l.cpuMs);
      if (full) {
        windowRss = w.maxRssKb;
        cliRss = l.maxRssKb;
      }
      if (!full || run < 2) {
        const Sample d = bench.dotAlone();
        dotWall.push_back(d.wallMs);
        dotCpu.push_back(d.cpuMs);
        same = same && bench.sameAsDotAlone();
        if (full) dotRss = d.maxRssKb;
      }
    }
    const double ww = median(windowWall), lw = median(cliWall), dw = median(dotWall);
    const double wc = median(windowCpu), lc = median(cliCpu), dc = median(dotCpu);
    std::printf("%-13s %5d %-8s | %9.0f %9.0f %9.0f | %7.3f %7.3f | %7.3f %7.3f | %s\n", c.name,
                size.edges, layoutOptions(size).empty() ? "default" : "limited", ww, lw, dw,
                ww / dw, lw / dw, wc / dc, lc / dc, same ? "yes" : "no");
  }
  std::printf(
      "\nPeak memory on the full %d x %d graph: the window's process %ld KiB (%ld KiB before\n"
      "the graph), kviral-cli render %ld KiB (the tool or its dot, whichever is larger),\n"
      "dot -Tsvg alone with the default layout %ld KiB.\n",
      MaxTableSize, MaxTableSize, windowRss, windowRssBefore, cliRss, dotRss);
  return 0;
}
