// kviral-cli's equiv and explain against process on the same worst cases of
// the old limit's size (33 states; the limit is MaxTableSize), each the
// whole command as a script runs it (reading the files, working, writing
// the result), in this process. Then the model's parts of
// them: the check alone, and processing with and without its recorder.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "bench/worst_cases.h"
#include "cli/cli.h"
#include "files/automaton_file.h"
#include "model/equivalence.h"
#include "model/workspace.h"
#include "report/explanation.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
// The figures of these commands are kept at the old limit's size: an
// explanation grows with the cube of the size.
constexpr int Full = bench::OldLimit;

// Every output 1 and random successors: two of them are equivalent, and the
// check has to visit every pair of states their words reach.
MealyAutomaton allOutputsOne(unsigned seed) {
  return bench::fittingMealy(Full, Full, 1, std::vector<int>(Full + 1, 1),
                             bench::randomNext(seed, Full, 0));
}

// The files, written once into a folder of this process.
struct Files {
  Files() : folder(fs::temp_directory_path() / ("kviral-cli-bench-" + std::to_string(getpid()))) {
    fs::create_directories(folder);
    write("wide.mla", fileText(bench::fittingMealy(Full, Full, Full, bench::distinctMarks(Full),
                                                   bench::randomNext(1, Full, 0))));
    write("deep.mla", fileText(bench::fittingMealy(Full, Full, Full, bench::oneMarkApart(Full),
                                                   bench::cycleOf(Full))));
    write("wide.mra", fileText(bench::makeMoore(Full, Full, Full, bench::distinctMarks(Full),
                                                bench::randomNext(2, Full, 0))));
    write("deep.mra", fileText(bench::makeMoore(Full, Full, Full, bench::oneMarkApart(Full),
                                                bench::cycleOf(Full))));
    write("ones-a.mla", fileText(allOutputsOne(3)));
    write("ones-b.mla", fileText(allOutputsOne(4)));
    // Each worst case against its own minimised form of the other kind.
    for (const char* name : {"wide.mla", "deep.mla", "wide.mra", "deep.mra"}) {
      std::ostringstream out, err;
      runCli({"process", path(name), path(std::string(name) + "-out")}, out, err, {});
    }
  }
  ~Files() {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }
  void write(const std::string& name, const std::string& text) {
    std::ofstream(folder / name, std::ios::binary) << text;
  }
  std::string path(const std::string& name) const { return (folder / name).string(); }

  fs::path folder;
};

const Files& files() {
  static const Files instance;
  return instance;
}

// Stands for a terminal or a pipe: takes the output and counts it, so that
// the sink costs nothing that a real one would not.
class CountingBuffer final : public std::streambuf {
 public:
  std::size_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) ++bytes;
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char*, std::streamsize count) override {
    bytes += static_cast<std::size_t>(count);
    return count;
  }
};

void runTool(benchmark::State& state, const std::vector<std::string>& args, ExitCode expected) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    CountingBuffer sink;
    std::ostream out(&sink);
    std::ostringstream err;
    const ExitCode code = runCli(args, out, err, {});
    if (code != expected) {
      state.SkipWithError(("exit code " + std::to_string(int(code)) + ": " + err.str()).c_str());
      return;
    }
    bytes = sink.bytes;
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["output_bytes"] = static_cast<double>(bytes);
}

// The four worst cases by name: wide.mla, deep.mla, wide.mra, deep.mra.
const char* const Cases[] = {"wide.mla", "deep.mla", "wide.mra", "deep.mra"};

std::string caseName(const benchmark::State& state) {
  return Cases[state.range(0)];
}

void BM_Process(benchmark::State& state) {
  const std::string name = caseName(state);
  state.SetLabel(name);
  runTool(state, {"process", files().path(name), files().path(name + "-bench")}, ExitCode::Success);
}
BENCHMARK(BM_Process)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// The entered automaton against its minimised form of the other kind.
void BM_Equiv(benchmark::State& state) {
  const std::string name = caseName(state);
  state.SetLabel(name);
  const std::string other = name.ends_with(".mla") ? "min-moore.mra" : "min-mealy.mla";
  runTool(state, {"equiv", files().path(name), files().path(name + "-out/" + other)},
          ExitCode::Success);
}
BENCHMARK(BM_Equiv)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// Two equivalent automata whose pairs of states reached fill the table.
void BM_Equiv_AllPairs(benchmark::State& state) {
  runTool(state, {"equiv", files().path("ones-a.mla"), files().path("ones-b.mla")},
          ExitCode::Success);
}
BENCHMARK(BM_Equiv_AllPairs)->Unit(benchmark::kMicrosecond);

void BM_Explain(benchmark::State& state) {
  const std::string name = caseName(state);
  state.SetLabel(name);
  runTool(state, {"explain", files().path(name)}, ExitCode::Success);
}
BENCHMARK(BM_Explain)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Explain_Html(benchmark::State& state) {
  const std::string name = caseName(state);
  state.SetLabel(name);
  runTool(state, {"explain", files().path(name), "--format", "html"}, ExitCode::Success);
}
BENCHMARK(BM_Explain_Html)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_Explain_Json(benchmark::State& state) {
  const std::string name = caseName(state);
  state.SetLabel(name);
  runTool(state, {"explain", files().path(name), "--json"}, ExitCode::Success);
}
BENCHMARK(BM_Explain_Json)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

// ---- The model's parts ----

AnyAutomaton loaded(const std::string& name) {
  Result<AnyAutomaton> automaton = loadAutomatonFile(files().path(name), Workspace::atStart());
  return automaton ? std::move(automaton).value() : AnyAutomaton{};
}

void BM_CheckEquivalence_AllPairs(benchmark::State& state) {
  const AnyAutomaton a = loaded("ones-a.mla");
  const AnyAutomaton b = loaded("ones-b.mla");
  for (auto _ : state) {
    Equivalence e = checkEquivalence(a, b);
    benchmark::DoNotOptimize(e);
  }
}
BENCHMARK(BM_CheckEquivalence_AllPairs)->Unit(benchmark::kMicrosecond);

// Processing alone, then with its recorder, then with the explanation built
// and written as text.
void BM_ProcessModel(benchmark::State& state) {
  const AnyAutomaton entered = loaded(caseName(state));
  state.SetLabel(caseName(state) + (state.range(1) == 0   ? ""
                                    : state.range(1) == 1 ? " traced"
                                                          : " traced+text"));
  const AutomatonKind direction = kindOf(entered);
  Workspace w;
  w.enter(entered);
  for (auto _ : state) {
    if (state.range(1) == 0) {
      benchmark::DoNotOptimize(w.process(direction));
      continue;
    }
    ProcessTrace trace;
    benchmark::DoNotOptimize(w.process(direction, &trace));
    if (state.range(1) == 2) {
      std::string text = formatExplanation(explain(trace), TableFormat::Text);
      benchmark::DoNotOptimize(text);
    }
  }
}
BENCHMARK(BM_ProcessModel)->ArgsProduct({{0, 1, 2, 3}, {0, 1, 2}})->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kviral
