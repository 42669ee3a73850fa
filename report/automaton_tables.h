// An automaton's tables as the main window shows them, to be written by
// text_table.h in any of its forms.
//
// Mealy: a transition table and an output table, each with the states
// A1..AS as columns and the inputs Z1..ZI as rows. Moore: one marked
// transition table, the mark row W and the state row A above the inputs.
// "-" stands for undefined.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/workspace.h"
#include "report/text_table.h"

namespace kviral {

// A number of a table or a run: decimal, "-" for undefined (0).
std::string cellText(Number number);

// Each caption starts with title.
std::vector<TextTable> automatonTables(const MealyAutomaton& automaton, std::string_view title);
std::vector<TextTable> automatonTables(const MooreAutomaton& automaton, std::string_view title);

// One of the workspace's automata under its title, in the given form
// (HTML as a whole page).
std::string tablesText(const Workspace& workspace, AutomatonId id, TableFormat format);

}  // namespace kviral
