/*
 * Parses the three synthesis options that synth and hdl share into a SynthChoice. It also runs the
 * workspace synthesis and turns a failure into an exit code after the message is reported.
 */
#include "cli/synth_options.h"

#include "translation/translation.h"

namespace kviral {

std::optional<std::string> takeSynthOption(const Arguments& args, std::size_t& index,
                                           SynthChoice& choice, std::string_view command) {
  const std::string& arg = args[index];
  if (arg == "--dont-care") {
    choice.dontCare = true;
    return std::string();
  }
  // Nothing comes back for any other argument, so the caller can try its own options; index is
  // left where it was.
  if (arg != "--encoding" && arg != "--flip-flop") return std::nullopt;
  if (++index == args.size()) return tr("%1: после %2 нужно значение", {command, arg});
  const std::string& value = args[index];
  // The encoding value is stored as given, with no check here. It may be a scheme name or a file,
  // and that is only resolved when the synthesis runs.
  if (arg == "--encoding") {
    choice.encoding = value;
    return std::string();
  }
  const std::optional<FlipFlop> flipFlop = flipFlopNamed(value);
  if (!flipFlop) return tr("%1: --flip-flop - d, t, jk или sr, а не «%2»", {command, value});
  choice.flipFlop = *flipFlop;
  return std::string();
}

std::variant<Synthesis, ExitCode> synthesisOf(CommandContext& context, AutomatonId id,
                                              const SynthChoice& choice) {
  Result<Synthesis> synthesis = synthesisOf(context.workspace, id, choice);
  // fileError reports the failure's message and yields the exit code the command returns.
  if (!synthesis) return context.fileError(synthesis.error());
  return std::move(synthesis).value();
}

}  // namespace kviral
