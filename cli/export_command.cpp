// export FILE OUT [AUTOMATON]: write an automaton as KISS2 (OUT.kiss2),
// JSON (OUT.json) or JFLAP (OUT.jff); a JFLAP file keeps the names and
// places of the file read where they hold.
#include "cli/command.h"
#include "files/file_formats.h"
#include "files/save_as.h"
#include "translation/translation.h"

namespace kviral {

std::vector<std::string> exportedExtensions() {
  return extensionsOf([](const FileFormatInfo& info) { return info.exported; }, true);
}

ExitCode exportCommand(CommandContext& context, const Arguments& args) {
  if (args.size() < 2 || args.size() > 3) {
    return context.usageError(tr("export: нужны ФАЙЛ, ВЫХОД и, может быть, автомат"));
  }
  const std::filesystem::path target = args[1];
  const std::optional<FileFormat> format = formatOfName(target);
  if (!format || !infoOf(*format).exported) {
    return context.usageError(
        tr("export: ВЫХОД должен оканчиваться на %1", {listedWithOr(exportedExtensions())}));
  }
  const auto id = context.loadChosen(args, 2, "export");
  if (const auto* code = std::get_if<ExitCode>(&id)) return *code;
  if (Result<void> saved = saveAutomatonAs(context.workspace, std::get<AutomatonId>(id), *format,
                                           target, context.extras);
      !saved) {
    return context.fileError(saved.error());
  }
  return ExitCode::Success;
}

}  // namespace kviral
