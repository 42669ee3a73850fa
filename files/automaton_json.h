// The JSON form of an automaton, for scripts:
//   {"kind": "mealy" | "moore", "states": S, "inputs": I, "outputs": O,
//    "marks": [S numbers]              (Moore only),
//    "next": [I rows of S numbers],    row r = input r over states 1..S,
//    "output": [I rows of S numbers]   (Mealy only)}
// with 0 for undefined. Keys the kind does not use are ignored on reading.
#pragma once

#include <string>
#include <string_view>

#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

// The object on several lines, one table row a line, ending in a new line.
std::string automatonJson(const MealyAutomaton& automaton);
std::string automatonJson(const MooreAutomaton& automaton);

// The four automata of a workspace as one object keyed by their
// command-line names ("mealy", "moore", "min-mealy", "min-moore"); an
// automaton the last run could not build is null.
std::string workspaceJson(const Workspace& workspace);

// Counts outside 1..MaxTableSize, tables of the wrong shape and numbers that
// do not fit the counts are errors; their message is their detail.
Result<AnyAutomaton> readAutomatonJson(std::string_view text);

}  // namespace kviral
