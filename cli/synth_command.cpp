// synth FILE [AUTOMATON] [--encoding binary|gray|onehot|johnson|FILE]
// [--flip-flop d|t|jk|sr] [--dont-care] [--format text|md|latex|html|json]:
// the encoding, the excitation table and the minimal equations.
#include "cli/command.h"
#include "cli/synth_options.h"
#include "report/synthesis_report.h"
#include "translation/translation.h"

namespace kviral {

namespace {

// The parsed command line. chosen keeps the positional arguments in the order loadChosen expects
// them, and an empty format means the output is JSON.
struct Options {
  Arguments chosen;  // FILE [AUTOMATON], as loadChosen takes them
  SynthChoice choice;
  std::optional<TableFormat> format = TableFormat::Text;  // nothing for JSON
};

// Each argument goes to takeSynthOption first, which may move index past the option's value. A
// non-empty reason from it ends parsing, an empty one means the option was taken, and nothing
// means the argument is tried as --format or as a positional.
std::variant<Options, std::string> optionsOf(const Arguments& args) {
  Options options;
  for (std::size_t index = 0; index < args.size(); ++index) {
    if (auto reason = takeSynthOption(args, index, options.choice, "synth")) {
      if (!reason->empty()) return *reason;
      continue;
    }
    const std::string& arg = args[index];
    if (arg == "--format") {
      if (++index == args.size()) return std::string(tr("synth: после --format нужен формат"));
      const std::string& name = args[index];
      // For json the check below is skipped and the format stays whatever tableFormatNamed gives
      // for that name; JSON is printed only when it is empty.
      options.format = tableFormatNamed(name);
      if (name == "json") continue;
      // csv is a table format that tableFormatNamed may know, but synth refuses it.
      if (!options.format || *options.format == TableFormat::Csv)
        return tr("synth: --format - text, md, latex, html или json, а не «%1»", {name});
    } else {
      options.chosen.push_back(arg);
    }
  }
  // One or two positionals: FILE and at most an automaton name.
  if (options.chosen.empty() || options.chosen.size() > 2)
    return std::string(tr("synth: нужны ФАЙЛ и, может быть, автомат"));
  return options;
}

}  // namespace

// The steps run in order: parse, load the chosen automaton, synthesize, print. Each step's failure
// returns its exit code before the next step runs.
ExitCode synthCommand(CommandContext& context, const Arguments& args) {
  const auto parsed = optionsOf(args);
  if (const auto* reason = std::get_if<std::string>(&parsed)) return context.usageError(*reason);
  const auto& options = std::get<Options>(parsed);
  const auto chosen = context.loadChosen(options.chosen, 1, "synth");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  auto synthesis = synthesisOf(context, std::get<AutomatonId>(chosen), options.choice);
  if (const auto* code = std::get_if<ExitCode>(&synthesis)) return *code;
  const Synthesis& result = std::get<Synthesis>(synthesis);
  context.out << (options.format ? synthesisText(result, *options.format) : synthesisJson(result));
  return ExitCode::Success;
}

}  // namespace kviral
