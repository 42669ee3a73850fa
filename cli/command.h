// What every command of kviral-cli works with: the streams, the loaded and
// processed workspace, and the ways of reporting.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/cli.h"
#include "files/load.h"
#include "model/automata.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

inline constexpr std::string_view ProgramName = "kviral-cli";

using Arguments = std::vector<std::string>;

struct CommandContext {
  // The usage text on stderr after the reason.
  ExitCode usageError(std::string_view reason);
  // The error's message with a full stop.
  ExitCode fileError(const Error& error);
  // The message of an error that carries its own punctuation.
  ExitCode failure(const Error& error);
  // Says that the last run could not build the automaton id.
  void notBuilt(AutomatonId id);

  // Loads file into the start-up workspace and processes it (recording the
  // run into trace when given); false after an error message.
  bool loadAndProcess(const std::string& file, ProcessTrace* trace = nullptr);
  // Reads the automaton in file as it is, starting from the start-up
  // workspace; nothing after an error message.
  std::optional<AnyAutomaton> loadFile(const std::string& file);
  // loadFile with what the file says besides the automaton.
  std::optional<LoadedFile> loadWithExtras(const std::string& file);
  // For commands of the form "COMMAND FILE ... [AUTOMATON]": checks the
  // automaton's name at args[index] (if given), loads and processes
  // args[0], and gives the automaton named, or the entered one of the
  // loaded kind. An exit code, after its message, when any of that fails or
  // the automaton could not be built.
  std::variant<AutomatonId, ExitCode> loadChosen(const Arguments& args, std::size_t index,
                                                 std::string_view command);

  std::ostream& out;
  std::ostream& err;
  std::filesystem::path programDir;
  Workspace workspace;
  AutomatonKind direction = AutomatonKind::Mealy;
  FileExtras extras;  // of the file loadAndProcess read
  ProcessResult result;
};

// The commands; args are those after the command's name.
ExitCode processCommand(CommandContext& context, const Arguments& args);
ExitCode dotCommand(CommandContext& context, const Arguments& args);
ExitCode wordCommand(CommandContext& context, const Arguments& args);
ExitCode renderCommand(CommandContext& context, const Arguments& args);
ExitCode showCommand(CommandContext& context, const Arguments& args);
ExitCode exportCommand(CommandContext& context, const Arguments& args);
ExitCode equivCommand(CommandContext& context, const Arguments& args);
ExitCode explainCommand(CommandContext& context, const Arguments& args);
ExitCode traceCommand(CommandContext& context, const Arguments& args);
ExitCode testCommand(CommandContext& context, const Arguments& args);
ExitCode generateCommand(CommandContext& context, const Arguments& args);
ExitCode gradeCommand(CommandContext& context, const Arguments& args);
ExitCode reduceCommand(CommandContext& context, const Arguments& args);
ExitCode synthCommand(CommandContext& context, const Arguments& args);
ExitCode hdlCommand(CommandContext& context, const Arguments& args);

// What the help and the errors list: ".svg", ".png", ... as render takes
// them; ".kiss2", ".json" as export writes them.
std::vector<std::string> pictureExtensions();
std::vector<std::string> exportedExtensions();

}  // namespace kviral
