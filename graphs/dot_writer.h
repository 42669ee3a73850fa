// The state graph of an automaton as a description in the DOT language of
// Graphviz: one node line per state, each followed by that state's edges.
// State s is node "a<s>", input i "z<i>", output o "w<o>"; state 1, the
// initial state, is the only coloured node. Pure ASCII, CR LF line ends.
#pragma once

#include <string>

#include "model/automaton.h"
#include "model/workspace.h"

namespace kviral {

// Input signals label the tail of a Mealy edge and outputs its head. A cell
// with an output but no next state loops back to its own state; a cell with
// neither gives no edge.
std::string graphText(const MealyAutomaton& automaton);

// Every node shows its mark ("--" when undefined); an undefined transition
// gives no edge.
std::string graphText(const MooreAutomaton& automaton);

// The text of the writer of the automaton's kind.
std::string graphText(const Workspace& workspace, AutomatonId id);

}  // namespace kviral
