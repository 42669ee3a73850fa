// What synth and hdl share: the options of a synthesis (--encoding,
// --flip-flop, --dont-care) and the synthesis of an automaton of the
// workspace under them.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "cli/command.h"
#include "files/synthesis_setup.h"
#include "model/synthesis.h"

namespace kviral {

// Takes the option at args[index] when it is one of the three, moving index
// past its value. Nothing when args[index] is none of them; otherwise the
// reason for the usage text, empty when all is well.
std::optional<std::string> takeSynthOption(const Arguments& args, std::size_t& index,
                                           SynthChoice& choice, std::string_view command);

// The synthesis of automaton id of the context's workspace; an exit code,
// after its message, when the encoding cannot be had or is too wide.
std::variant<Synthesis, ExitCode> synthesisOf(CommandContext& context, AutomatonId id,
                                              const SynthChoice& choice);

}  // namespace kviral
