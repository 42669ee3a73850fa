// trace FILE WORD [AUTOMATON] [--json]: the run of an input word step by
// step.
#include <nlohmann/json.hpp>

#include "cli/command.h"
#include "files/file_error.h"
#include "model/word.h"
#include "report/automaton_tables.h"
#include "report/text_table.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// The table's title gives start state 1, plus the start output for a Moore automaton. Steps are
// numbered from 1, and a step with no defined transition marks its new state with a note.
std::string runText(const WordRun& run, AutomatonKind kind) {
  TextTable table{kind == AutomatonKind::Moore
                      ? tr("начало: состояние 1, выход %1", {cellText(run.startOutput)})
                      : std::string(tr("начало: состояние 1")),
                  {{tr("шаг"), tr("состояние"), tr("вход"), tr("новое состояние"), tr("выход")}},
                  1};
  for (std::size_t index = 0; index < run.steps.size(); ++index) {
    const RunStep& step = run.steps[index];
    const std::string to = std::to_string(step.to);
    table.rows.push_back(
        {std::to_string(index + 1), std::to_string(step.from), std::to_string(step.input),
         step.nextDefined ? to : tr("%1 (перехода нет)", {to}), cellText(step.output)});
  }
  return toText(table);
}

// 0 is written as null, and any other number as an integer.
nlohmann::json numberJson(Number number) {
  return number == 0 ? nlohmann::json(nullptr) : nlohmann::json(int{number});
}

// start is always 1. start_output appears only for Moore automata, whose outputs belong to states.
std::string runJson(const WordRun& run, AutomatonId id) {
  nlohmann::ordered_json json;
  json["automaton"] = infoOf(id).cliName;
  json["start"] = 1;
  if (infoOf(id).kind == AutomatonKind::Moore) json["start_output"] = numberJson(run.startOutput);
  nlohmann::ordered_json steps = nlohmann::ordered_json::array();
  for (const RunStep& step : run.steps) {
    nlohmann::ordered_json item;
    item["input"] = step.input;
    item["from"] = step.from;
    item["to"] = step.to;
    item["next_defined"] = step.nextDefined;
    item["output"] = numberJson(step.output);
    steps.push_back(std::move(item));
  }
  json["steps"] = std::move(steps);
  return json.dump(2) + "\n";
}

}  // namespace

// --json may stand anywhere. The other arguments must be FILE, WORD and an optional automaton
// name, in that order.
ExitCode traceCommand(CommandContext& context, const Arguments& args) {
  bool json = false;
  Arguments positional;
  for (const std::string& arg : args) {
    if (arg == "--json") {
      json = true;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() < 2 || positional.size() > 3) {
    return context.usageError(tr("trace: нужны ФАЙЛ, СЛОВО и, может быть, автомат"));
  }
  // 2 is where the optional automaton name sits in positional, after FILE and WORD.
  const auto chosen = context.loadChosen(positional, 2, "trace");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  const AutomatonId id = std::get<AutomatonId>(chosen);
  const std::string& word = positional[1];

  // The lambda's exit code becomes the command's, so a bad word and a finished trace both return
  // from inside the visit.
  return context.workspace.visit(id, [&](const auto& automaton) {
    // The word is read against this automaton's input count in typed notation. A word that cannot
    // be read prints its fault to err and gives BadWord with nothing on out.
    const WordReading reading = readWord(word, automaton.inputCount(), WordNotation::Typed);
    if (!reading.ok()) {
      context.err << ProgramName << ": "
                  << printableText(wordFaultText(reading, word, WordRole::Input)) << "\n";
      return ExitCode::BadWord;
    }
    const WordRun run = runOf(automaton, reading.symbols);
    context.out << (json ? runJson(run, id) : runText(run, infoOf(id).kind));
    return ExitCode::Success;
  });
}

}  // namespace kviral
