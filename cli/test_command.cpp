// test FILE SUITE [AUTOMATON | --all] [--json] [--junit OUT.xml]: run the
// cases of a test suite and say which gave another output word.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "files/file_error.h"
#include "files/test_suite.h"
#include "files/text_file.h"
#include "report/junit_report.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// automaton and all exclude each other; optionsOf refuses both together.
struct Options {
  std::string file;
  std::string suite;
  std::optional<std::string> automaton;
  bool all = false;
  bool json = false;
  std::optional<std::string> junit;
};

// The options, or the reason for the usage text.
std::variant<Options, std::string> optionsOf(const Arguments& args) {
  Options options;
  Arguments positional;
  // The flags may stand anywhere among the positionals. --junit also takes the next argument, even
  // one that starts with dashes.
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string& arg = args[index];
    if (arg == "--all") {
      options.all = true;
    } else if (arg == "--json") {
      options.json = true;
    } else if (arg == "--junit") {
      if (++index == args.size()) return std::string(tr("test: после --junit нужен файл"));
      options.junit = args[index];
    } else {
      positional.push_back(arg);
    }
  }
  // Two or three positionals: FILE, SUITE and an optional automaton name. For example "test a.mla
  // s.txt mealy --all" passes this count but is refused below.
  if (positional.size() < 2 || positional.size() > 3) {
    return std::string(tr("test: нужны ФАЙЛ, НАБОР и, может быть, автомат"));
  }
  options.file = positional[0];
  options.suite = positional[1];
  if (positional.size() == 3) {
    if (options.all) return std::string(tr("test: автомат и --all вместе не бывают"));
    options.automaton = positional[2];
  }
  return options;
}

// Keeps each automaton's suite run with its id, so the text, JSON and JUnit outputs can all name
// the automaton.
struct AutomatonRun {
  AutomatonId id;
  SuiteRun run;
};

// One line per case: the case's line in the suite file and its input, followed on failure by the
// expected word, the actual word and the first symbol where they differ.
std::string caseText(const CaseRun& caseRun) {
  const std::string line = std::to_string(caseRun.line);
  if (caseRun.passed()) return tr("строка %1: %2 - пройден", {line, caseRun.input});
  return tr("строка %1: %2 - не пройден: ожидалось %3, получено %4, первое различие в символе %5",
            {line, caseRun.input, caseRun.expected, caseRun.actual,
             std::to_string(*caseRun.firstDifference)});
}

// Every case line, then a summary line with the passed count, the case total and the failed count.
std::string runText(const SuiteRun& run) {
  std::string text;
  for (const CaseRun& caseRun : run.cases) text += caseText(caseRun) + "\n";
  text += tr("пройдено: %1 из %2, не пройдено: %3",
             {std::to_string(run.passed()), std::to_string(run.cases.size()),
              std::to_string(run.failed())});
  return text + "\n";
}

// ordered_json keeps the keys in the order they are set here, so the output fields come in this
// order.
nlohmann::ordered_json runJson(const AutomatonRun& automatonRun) {
  nlohmann::ordered_json json;
  json["automaton"] = infoOf(automatonRun.id).cliName;
  json["passed"] = automatonRun.run.passed();
  json["failed"] = automatonRun.run.failed();
  nlohmann::ordered_json cases = nlohmann::ordered_json::array();
  for (const CaseRun& caseRun : automatonRun.run.cases) {
    nlohmann::ordered_json item;
    item["line"] = caseRun.line;
    item["input"] = caseRun.input;
    item["expected"] = caseRun.expected;
    item["actual"] = caseRun.actual;
    item["passed"] = caseRun.passed();
    // first_difference is null when the run has no difference to point at.
    item["first_difference"] = caseRun.firstDifference
                                   ? nlohmann::ordered_json(*caseRun.firstDifference)
                                   : nlohmann::ordered_json(nullptr);
    cases.push_back(std::move(item));
  }
  json["cases"] = std::move(cases);
  return json;
}

// Without --all there is exactly one run, so front() is the chosen automaton. With --all, JSON is
// one object keyed by each automaton's CLI name, and text gives one block per automaton under its
// translated title. An empty runs list gives "{}" or an empty text.
std::string resultsText(const std::vector<AutomatonRun>& runs, bool all, bool json) {
  if (json) {
    if (!all) return runJson(runs.front()).dump(2) + "\n";
    nlohmann::ordered_json keyed = nlohmann::ordered_json::object();
    for (const AutomatonRun& run : runs) keyed[std::string(infoOf(run.id).cliName)] = runJson(run);
    return keyed.dump(2) + "\n";
  }
  if (!all) return runText(runs.front().run);
  std::string text;
  for (const AutomatonRun& run : runs) {
    // A blank line separates the blocks, with none before the first.
    text += text.empty() ? "" : "\n";
    text += std::string(tr(infoOf(run.id).title)) + ":\n" + runText(run.run);
  }
  return text;
}

}  // namespace

ExitCode testCommand(CommandContext& context, const Arguments& args) {
  const auto parsed = optionsOf(args);
  if (const auto* reason = std::get_if<std::string>(&parsed)) return context.usageError(*reason);
  const auto& options = std::get<Options>(parsed);

  // The automata to run, and whether one asked for was not built.
  std::vector<AutomatonId> ids;
  // With --all, an automaton that failed to build is reported and skipped while the rest still
  // run. This flag later changes the exit code.
  bool notBuilt = false;
  if (options.all) {
    // loadAndProcess returning false gives InputOutput.
    if (!context.loadAndProcess(options.file)) return ExitCode::InputOutput;
    for (const AutomatonInfo& info : Automata) {
      if (context.result.hasFailed(info.id)) {
        context.notBuilt(info.id);
        notBuilt = true;
      } else {
        ids.push_back(info.id);
      }
    }
  } else {
    Arguments chosenArgs{options.file};
    if (options.automaton) chosenArgs.push_back(*options.automaton);
    const auto chosen = context.loadChosen(chosenArgs, 1, "test");
    if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
    ids.push_back(std::get<AutomatonId>(chosen));
  }

  // The suite is read only after the automata are chosen, so a bad automaton file or automaton
  // name is reported before any suite error.
  const Result<TestSuite> suite = loadTestSuite(options.suite);
  if (!suite) return context.fileError(suite.error());

  std::vector<AutomatonRun> runs;
  for (const AutomatonId id : ids) {
    // visit calls the lambda with the concrete automaton type of id.
    Result<SuiteRun> run = context.workspace.visit(
        id, [&](const auto& automaton) { return runTestSuite(automaton, *suite); });
    // A run error ends the whole command with BadWord before anything is written to out, so runs
    // that already finished are not printed.
    if (!run) {
      context.err << ProgramName << ": "
                  << tr("набор тестов \"%1\": %2",
                        {printableText(options.suite), run.error().message})
                  << "\n";
      return ExitCode::BadWord;
    }
    runs.push_back({id, std::move(run).value()});
  }

  context.out << resultsText(runs, options.all, options.json);

  // The JUnit file is written after the results are printed, atomically. A write failure still
  // returns the file error exit code, even though the results are already shown.
  if (options.junit) {
    std::vector<JUnitSuite> suites;
    suites.reserve(runs.size());
    for (const AutomatonRun& run : runs)
      suites.push_back(junitSuiteOf(std::string(infoOf(run.id).cliName), run.run));
    const Result<void> written = writeTextFileAtomically(*options.junit, junitXml(suites));
    if (!written)
      return context.fileError(fileError(WriteFailedText, *options.junit, written.error()));
  }

  // Exit code precedence: any failed case gives TestsFailed, otherwise an unbuilt automaton gives
  // ConversionFailed. For example, --all with one automaton unbuilt and every case passing returns
  // ConversionFailed.
  const bool anyFailed = std::any_of(runs.begin(), runs.end(),
                                     [](const AutomatonRun& run) { return run.run.failed() != 0; });
  if (anyFailed) return ExitCode::TestsFailed;
  return notBuilt ? ExitCode::ConversionFailed : ExitCode::Success;
}

}  // namespace kviral
