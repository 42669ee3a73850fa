// process FILE OUTDIR [--json]: load, convert and minimise; write all four
// automata, and with --json print them as one JSON object.
#include <algorithm>
#include <system_error>

#include "cli/command.h"
#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/file_error.h"
#include "files/file_formats.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

ExitCode processCommand(CommandContext& context, const Arguments& allArgs) {
  Arguments args;
  std::copy_if(allArgs.begin(), allArgs.end(), std::back_inserter(args),
               [](const std::string& arg) { return arg != "--json"; });
  const bool json = args.size() != allArgs.size();
  if (args.size() != 2) return context.usageError(tr("process: нужны ФАЙЛ и ПАПКА"));
  const std::filesystem::path folder = args[1];
  // Parse everything before anything is written.
  if (!context.loadAndProcess(args[0])) return ExitCode::InputOutput;

  std::error_code code;
  std::filesystem::create_directories(folder, code);
  if (code) {
    return context.fileError(
        fileError(trNoop("Не удалось создать папку"), folder, errorOfCode(code.value())));
  }

  bool anyFailed = false;
  for (const AutomatonInfo& info : Automata) {
    const std::string fileName = automatonFileName(info.id);
    const std::filesystem::path target = folder / fileName;
    if (context.result.hasFailed(info.id)) {
      // A file of an earlier run must not pass for this run's result; what
      // is not a regular file (a device, a FIFO, a folder) is no such file
      // and is left alone.
      if (std::filesystem::is_regular_file(target, code)) std::filesystem::remove(target, code);
      context.err << ProgramName << ": "
                  << tr("%1; %2 не записан",
                        {notBuiltText(tr(info.name), Needer::Conversion), fileName})
                  << "\n";
      anyFailed = true;
      continue;
    }
    if (Result<void> saved = saveAutomatonFile(context.workspace, info.id, target); !saved) {
      return context.fileError(saved.error());
    }
  }
  // Printed once every file is written, with null for what was not built.
  if (json) context.out << workspaceJson(context.workspace);
  return anyFailed ? ExitCode::ConversionFailed : ExitCode::Success;
}

}  // namespace kviral
