// The *.mla (Mealy) and *.mra (Moore) automaton text files.
//
// A file is decimal numbers: the kind (0 Mealy, anything else Moore), the
// state, input and output counts, then the tables row by row, one input a
// row, one state a column. The writer puts one space after every table
// number and ends lines with CR LF; the reader ignores the line structure.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "model/automata.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

// The file kind written first.
inline constexpr Number MealyFileKind = 0;
inline constexpr Number MooreFileKind = 1;

// The exact text of a file.
std::string fileText(const MealyAutomaton& automaton);
std::string fileText(const MooreAutomaton& automaton);

// Saves one of the four workspace automata atomically: on failure the file
// at path keeps its earlier content.
Result<void> saveAutomatonFile(const Workspace& workspace, AutomatonId id,
                               const std::filesystem::path& path);

// Reads an automaton file. The automaton of the file's kind starts from the
// one in `previous` with every cell undefined: a count outside
// 1..MaxTableSize keeps its counts (and is taken as 1 for reading the rest),
// and a value that does not fit the counts is dropped. Numbers missing at
// the end read as 0. `previous` is never changed.
Result<AnyAutomaton> loadAutomatonFile(const std::filesystem::path& path,
                                       const Workspace& previous);
// The same from a text in memory; errors name no file.
Result<AnyAutomaton> loadAutomatonText(std::string_view text, const Workspace& previous);

}  // namespace kviral
