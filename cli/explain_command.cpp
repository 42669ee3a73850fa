// explain FILE [--format F | --json]: the steps of processing FILE, recorded
// as they ran.
#include "cli/command.h"
#include "report/explanation.h"
#include "translation/translation.h"

namespace kviral {

ExitCode explainCommand(CommandContext& context, const Arguments& args) {
  std::optional<std::string> file;
  std::optional<TableFormat> format;
  bool json = false;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string& arg = args[index];
    if (arg == "--json") {
      json = true;
    } else if (arg == "--format") {
      if (++index == args.size())
        return context.usageError(tr("explain: после --format нужен вид"));
      format = tableFormatNamed(args[index]);
      if (!format || *format == TableFormat::Csv) {
        return context.usageError(tr("explain: неизвестный вид «%1»", {args[index]}));
      }
    } else if (!file) {
      file = arg;
    } else {
      return context.usageError(tr("explain: нужен один ФАЙЛ"));
    }
  }
  if (!file) return context.usageError(tr("explain: нужен ФАЙЛ"));
  if (json && format) return context.usageError(tr("explain: --json и --format вместе не бывают"));

  ProcessTrace trace;
  if (!context.loadAndProcess(*file, &trace)) return ExitCode::InputOutput;

  context.out << (json ? explanationJson(trace)
                       : formatExplanation(explain(trace), format.value_or(TableFormat::Text)));
  // The explanation tells of a failed conversion too; scripts learn of it
  // as from process.
  bool anyFailed = false;
  for (const AutomatonInfo& info : Automata) {
    if (!context.result.hasFailed(info.id)) continue;
    context.notBuilt(info.id);
    anyFailed = true;
  }
  return anyFailed ? ExitCode::ConversionFailed : ExitCode::Success;
}

}  // namespace kviral
