// The processing command of the main window on full 33 x 33 tables: reading
// the entry grids, processing the four automata and writing all six grids.
// It runs on the user's key press, so it must fit in one frame (16 ms).
// Every run starts from other texts, so every cell of every grid changes.
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QSpinBox>

#include "model/automaton.h"
#include "ui/main_window.h"
#include "ui/string_grid.h"

namespace kviral {
namespace {

constexpr int kFull = MaxTableSize;

class TSilentDialogs final : public IUserDialogs {
 public:
  TMessageAnswer MessageBox(const QString&, const QString&, TMessageIcon,
                            TMessageButtons Buttons) override {
    return Buttons == TMessageButtons::Ok ? TMessageAnswer::Ok : TMessageAnswer::Yes;
  }
  QString OpenFile(const TFileDialogRequest&) override { return {}; }
  QString SaveFile(const TFileDialogRequest&) override { return {}; }
};

// The window with full counts on the entry side.
struct TBench {
  TSilentDialogs Dialogs;
  TfmStateMachine Window{Dialogs};

  explicit TBench(bool MealyEntry) {
    Window.show();
    QApplication::processEvents();
    if (!MealyEntry) {
      Window.findChild<QAbstractButton*>("rbtMooreToMealy")->click();
    }
    const char* const Counts[] = {MealyEntry ? "seMealyStateCount" : "seMooreStateCount",
                                  MealyEntry ? "seMealyInputCount" : "seMooreInputCount",
                                  MealyEntry ? "seMealyOutCount" : "seMooreOutCount"};
    for (const char* Name : Counts) Window.findChild<QSpinBox*>(Name)->setValue(kFull);
  }

  TStringGrid* Grid(const char* Name) { return Window.findChild<TStringGrid*>(Name); }

  // Every state is entered with one output only (its successor's number
  // shifted), so the Moore form has 33 states, the most that fit; the shift
  // Variant makes every cell text differ from the last run.
  void TypeMealy(int Variant) {
    TStringGrid* States = Grid("sgMealyStates");
    TStringGrid* Outs = Grid("sgMealyOuts");
    for (int q = 1; q <= kFull; ++q)
      for (int x = 1; x <= kFull; ++x) {
        const int Next = (q + x + Variant) % kFull + 1;
        States->SetCell(q, x, QString::number(Next));
        Outs->SetCell(q, x, QString::number((Next + Variant) % kFull + 1));
      }
  }

  void TypeMoore(int Variant) {
    TStringGrid* States = Grid("sgMooreStates");
    for (int q = 1; q <= kFull; ++q) {
      States->SetCell(q, 0, QString::number((q + Variant) % kFull + 1));
      for (int x = 1; x <= kFull; ++x)
        States->SetCell(q, x + 1, QString::number((q * x + Variant) % kFull + 1));
    }
  }
};

void Run(benchmark::State& State, bool MealyEntry, bool Repaint) {
  TBench Bench(MealyEntry);
  int Variant = 0;
  for (auto _ : State) {
    State.PauseTiming();
    Variant = 1 - Variant;
    if (MealyEntry)
      Bench.TypeMealy(Variant);
    else
      Bench.TypeMoore(Variant);
    QApplication::processEvents();
    State.ResumeTiming();

    Bench.Window.miProcessAutomatonsClick(nullptr);
    // The visible page drawn anew, as the user sees it.
    if (Repaint) QApplication::processEvents();
  }
  const TWorkspace& Work = Bench.Window.GetWorkspace();
  if (Work.Mealy.GetStateCount() != kFull || Work.Moore.GetStateCount() != kFull)
    State.SkipWithError("the tables were not full");
}

void BM_ProcessMealyToMoore(benchmark::State& State) {
  Run(State, true, false);
}
void BM_ProcessMealyToMooreAndPaint(benchmark::State& State) {
  Run(State, true, true);
}
void BM_ProcessMooreToMealy(benchmark::State& State) {
  Run(State, false, false);
}
void BM_ProcessMooreToMealyAndPaint(benchmark::State& State) {
  Run(State, false, true);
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
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
