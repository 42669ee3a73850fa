// show FILE [AUTOMATON] [--format csv|md|latex|html]: print an automaton's
// tables as the window shows them.
#include "cli/command.h"
#include "report/automaton_tables.h"
#include "translation/translation.h"

namespace kviral {

ExitCode showCommand(CommandContext& context, const Arguments& args) {
  if (args.empty()) return context.usageError(tr("show: нужен ФАЙЛ"));
  // FILE and the automaton's name, without the options.
  Arguments chosen{args[0]};
  TableFormat format = TableFormat::Text;
  for (std::size_t index = 1; index < args.size(); ++index) {
    if (args[index] == "--format") {
      if (++index == args.size())
        return context.usageError(tr("show: после --format нужен формат"));
      const std::optional<TableFormat> named = tableFormatNamed(args[index]);
      if (!named) return context.usageError(tr("show: неизвестный формат «%1»", {args[index]}));
      format = *named;
    } else if (chosen.size() == 1) {
      chosen.push_back(args[index]);
    } else {
      return context.usageError(tr("show: нужен ФАЙЛ и, может быть, автомат"));
    }
  }
  const auto id = context.loadChosen(chosen, 1, "show");
  if (const auto* code = std::get_if<ExitCode>(&id)) return *code;
  context.out << tablesText(context.workspace, std::get<AutomatonId>(id), format);
  return ExitCode::Success;
}

}  // namespace kviral
