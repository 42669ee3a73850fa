// The state graph of an automaton as a description in the DOT language of
// Graphviz: one node line per state, each followed by that state's edges.
// State s is node "a<s>", input i "z<i>", output o "w<o>"; state 1, the
// initial state, is the only coloured node. Pure ASCII, CR LF line ends.
#pragma once

#include <string>
#include <string_view>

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

// The lines the descriptions are made of, each ending with CR LF; the
// layout text of the drawn graph (graph_model.h) is made of them too.
namespace dot {

// Where an edge's label goes: its centre, or its tail at a set distance,
// which dot's force layouts place in seconds: a centre label, or a tail
// label with no distance set, takes minutes on a large graph.
enum class LabelPlace { Centre, Tail };

// The graph's names: "a3", "z2", "w1".
std::string stateName(int state);
std::string inputName(int input);
std::string outputName(int output);

void appendFirstLine(std::string& text);
void appendLastLine(std::string& text);
// "w3", or "--" for an undefined mark.
std::string mooreMark(int mark);
void appendMealyNode(std::string& text, int state);
void appendMealyEdge(std::string& text, int from, int to, int input, int output);
void appendMooreNode(std::string& text, int state, std::string_view mark);
void appendMooreEdge(std::string& text, int from, int to, int input, LabelPlace place);
// An edge with a quoted label, its line breaks as "\n"; spaced: a rank
// between its ends, as on a Mealy graph.
void appendLabelledEdge(std::string& text, int from, int to, std::string_view label,
                        LabelPlace place, bool spaced);

}  // namespace dot

}  // namespace kviral
