#include "cli/command.h"

#include "files/load.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

ExitCode CommandContext::usageError(std::string_view reason) {
  err << ProgramName << ": " << reason << "\n\n" << usageText();
  return ExitCode::Usage;
}

ExitCode CommandContext::fileError(const Error& error) {
  err << ProgramName << ": " << error.message << ".\n";
  return ExitCode::InputOutput;
}

ExitCode CommandContext::failure(const Error& error) {
  err << ProgramName << ": " << error.message << "\n";
  return ExitCode::InputOutput;
}

void CommandContext::notBuilt(AutomatonId id) {
  err << ProgramName << ": " << notBuiltText(tr(infoOf(id).name), Needer::Conversion) << "\n";
}

bool CommandContext::loadAndProcess(const std::string& file, ProcessTrace* trace) {
  std::optional<LoadedFile> loaded = loadWithExtras(file);
  if (!loaded) return false;
  workspace = Workspace::atStart();
  direction = kindOf(loaded->automaton);
  workspace.enter(std::move(loaded->automaton));
  extras = std::move(loaded->extras);
  result = workspace.process(direction, trace);
  return true;
}

std::optional<AnyAutomaton> CommandContext::loadFile(const std::string& file) {
  std::optional<LoadedFile> loaded = loadWithExtras(file);
  if (!loaded) return std::nullopt;
  return std::move(loaded->automaton);
}

// The note (a JFLAP file's numbers) goes to stderr, where it does not mix
// with the output.
std::optional<LoadedFile> CommandContext::loadWithExtras(const std::string& file) {
  Result<LoadedFile> loaded = kviral::loadFile(file, Workspace::atStart());
  if (!loaded) {
    fileError(loaded.error());
    return std::nullopt;
  }
  if (!loaded->note.empty()) err << ProgramName << ": " << loaded->note << "\n";
  return std::move(loaded).value();
}

std::variant<AutomatonId, ExitCode> CommandContext::loadChosen(const Arguments& args,
                                                               std::size_t index,
                                                               std::string_view command) {
  if (index < args.size() && !automatonNamed(args[index])) {
    return usageError(tr("%1: неизвестный автомат «%2»", {command, args[index]}));
  }
  if (!loadAndProcess(args[0])) return ExitCode::InputOutput;
  const AutomatonId id = index < args.size() ? *automatonNamed(args[index]) : enteredOf(direction);
  if (result.hasFailed(id)) {
    notBuilt(id);
    return ExitCode::ConversionFailed;
  }
  return id;
}

}  // namespace kviral
