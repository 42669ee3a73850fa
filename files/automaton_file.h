// The *.mla (Mealy) and *.mra (Moore) automaton text files.
//
// A file is decimal numbers: the kind (0 Mealy, anything else Moore), the
// state, input and output counts, then the tables row by row, one input a
// row, one state a column. The writer puts one space after every table
// number and ends lines with CR LF; the reader ignores the line structure.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_error.h"
#include "files/number_reader.h"
#include "model/automaton.h"
#include "model/workspace.h"

namespace kviral {

// The file kind written first.
inline constexpr TNumber MealyFileKind = 0;
inline constexpr TNumber MooreFileKind = 1;

// The exact text of a file, from the values the automaton returns.
std::string MealyFileText(const TMealyAutomaton& Automaton);
std::string MooreFileText(const TMooreAutomaton& Automaton);

// Saves atomically: on failure the file at Path keeps its earlier content.
std::optional<TFileError> SaveMealyFile(const TMealyAutomaton& Automaton,
                                        const std::filesystem::path& Path);
std::optional<TFileError> SaveMooreFile(const TMooreAutomaton& Automaton,
                                        const std::filesystem::path& Path);
// The writer of the automaton's kind, for one of the four workspace automata.
std::optional<TFileError> SaveAutomatonFile(const TWorkspace& Workspace, TAutomatonId Id,
                                            const std::filesystem::path& Path);

// Reads the body that follows the kind into the automaton: Clear, SetSize
// with the counts read (a count outside 1..33 is read as 1 and the automaton
// keeps its earlier counts), then the tables; values the automaton refuses
// are dropped. On error the automaton holds what was read before it.
std::optional<TFileError> ReadMealyBody(TNumberReader& Reader, TMealyAutomaton& Automaton);
std::optional<TFileError> ReadMooreBody(TNumberReader& Reader, TMooreAutomaton& Automaton);

// Loads a file into Workspace.Mealy (kind 0, Direction MealyToMoore) or
// Workspace.Moore (any other kind, Direction MooreToMealy). Direction is set
// as soon as the kind is read, and the automaton may be half-read on error:
// load into a copy when that matters.
std::optional<TFileError> LoadAutomatonFile(const std::filesystem::path& Path,
                                            TWorkspace& Workspace, TDirection& Direction);
// The same, from a text in memory.
std::optional<TFileError> LoadAutomatonText(std::string_view Text, TWorkspace& Workspace,
                                            TDirection& Direction);

}  // namespace kviral
