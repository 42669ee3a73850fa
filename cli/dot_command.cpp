// dot FILE [AUTOMATON]: print the DOT description of one automaton.
#include "cli/command.h"
#include "graphs/dot_writer.h"

namespace kviral {

ExitCode dotCommand(CommandContext& context, const Arguments& args) {
  if (args.empty() || args.size() > 2) {
    return context.usageError("dot: нужен ФАЙЛ и, может быть, автомат");
  }
  if (args.size() == 2 && !automatonNamed(args[1])) {
    return context.usageError("dot: неизвестный автомат «" + args[1] + "»");
  }
  if (!context.loadAndProcess(args[0])) return ExitCode::InputOutput;
  const AutomatonId id = *context.chosenAutomaton(args, 1);
  if (context.result.hasFailed(id)) {
    context.notBuilt(id);
    return ExitCode::ConversionFailed;
  }
  context.out << graphText(context.workspace, id);
  return ExitCode::Success;
}

}  // namespace kviral
