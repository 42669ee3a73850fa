// The processing command of the main window on full 33 x 33 tables: reading
// the entry grids, processing the four automata and writing all six grids.
// It runs on the user's key press, so it must fit in one frame (16 ms).
// Every run starts from other texts, so every cell of every grid changes.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>

#include "model/automaton.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/main_window.h"
#include "ui/string_grid.h"

namespace kviral {
namespace {

constexpr int Full = MaxTableSize;

// The window with full counts on the entry side.
struct Bench {
  test::FakeUserDialogs dialogs;  // answers every box at once
  MainWindow window{dialogs};

  explicit Bench(bool mealyEntry) {
    window.show();
    QApplication::processEvents();
    if (!mealyEntry) window.findChild<QAbstractButton*>("rbtMooreToMealy")->click();
    const char* const counts[] = {mealyEntry ? "seMealyStateCount" : "seMooreStateCount",
                                  mealyEntry ? "seMealyInputCount" : "seMooreInputCount",
                                  mealyEntry ? "seMealyOutCount" : "seMooreOutCount"};
    for (const char* name : counts) window.findChild<QSpinBox*>(name)->setValue(Full);
  }

  StringGrid* grid(const char* name) { return window.findChild<StringGrid*>(name); }

  // Every state is entered with one output only (its successor's number
  // shifted), so the Moore form has 33 states, the most that fit; the shift
  // variant makes every cell text differ from the last run.
  void typeMealy(int variant) {
    StringGrid* states = grid("sgMealyStates");
    StringGrid* outs = grid("sgMealyOuts");
    for (int q = 1; q <= Full; ++q)
      for (int x = 1; x <= Full; ++x) {
        const int next = (q + x + variant) % Full + 1;
        states->setCell(q, x, QString::number(next));
        outs->setCell(q, x, QString::number((next + variant) % Full + 1));
      }
  }

  void typeMoore(int variant) {
    StringGrid* states = grid("sgMooreStates");
    for (int q = 1; q <= Full; ++q) {
      states->setCell(q, 0, QString::number((q + variant) % Full + 1));
      for (int x = 1; x <= Full; ++x)
        states->setCell(q, x + 1, QString::number((q * x + variant) % Full + 1));
    }
  }
};

void run(benchmark::State& state, bool mealyEntry, bool repaint) {
  Bench bench(mealyEntry);
  int variant = 0;
  for (auto _ : state) {
    state.PauseTiming();
    variant = 1 - variant;
    if (mealyEntry)
      bench.typeMealy(variant);
    else
      bench.typeMoore(variant);
    QApplication::processEvents();
    state.ResumeTiming();

    bench.window.processAutomatons(false);
    // The visible page drawn anew, as the user sees it.
    if (repaint) QApplication::processEvents();
  }
  const Workspace& work = bench.window.workspace();
  if (work.mealy.stateCount() != Full || work.moore.stateCount() != Full)
    state.SkipWithError("the tables were not full");
}

void BM_ProcessMealyToMoore(benchmark::State& state) {
  run(state, true, false);
}
void BM_ProcessMealyToMooreAndPaint(benchmark::State& state) {
  run(state, true, true);
}
void BM_ProcessMooreToMealy(benchmark::State& state) {
  run(state, false, false);
}
void BM_ProcessMooreToMealyAndPaint(benchmark::State& state) {
  run(state, false, true);
}

BENCHMARK(BM_ProcessMealyToMoore)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessMealyToMooreAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessMooreToMealy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProcessMooreToMealyAndPaint)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kviral

int main(int argc, char** argv) {
  // No desktop needed: the window draws into memory.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
