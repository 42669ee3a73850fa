// dot FILE [AUTOMATON]: print the DOT description of one automaton.
#include "cli/command.h"
#include "graphs/dot_writer.h"
#include "translation/translation.h"

namespace kviral {

ExitCode dotCommand(CommandContext& context, const Arguments& args) {
  if (args.empty() || args.size() > 2) {
    return context.usageError(tr("dot: нужен ФАЙЛ и, может быть, автомат"));
  }
  const auto chosen = context.loadChosen(args, 1, "dot");
  if (const auto* code = std::get_if<ExitCode>(&chosen)) return *code;
  context.out << graphText(context.workspace, std::get<AutomatonId>(chosen));
  return ExitCode::Success;
}

}  // namespace kviral
