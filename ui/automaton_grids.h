// Automata as grid texts and back.
//
// Mealy layout: (c, 0) = "A" c, (0, r) = "Z" r, (c, r) = the entry of state c
// under input r; one grid for next states, one for outputs.
// Moore layout: (0, 0) = "W", (c, 0) = the mark of state c; (0, 1) = "A",
// (c, 1) = "A" c; (0, r + 1) = "Z" r, (c, r + 1) = the next state of state c
// under input r.
#pragma once

#include "model/automaton.h"
#include "ui/string_grid.h"

namespace kviral {

// Sizes the grid for the counts and writes the fixed texts; data cells that
// stay keep their texts.
void WriteMealyHeaders(int States, int Inputs, TStringGrid& Grid);
void WriteMooreHeaders(int States, int Inputs, TStringGrid& Grid);

// The automaton's cells into grids already sized for it.
void WriteMealyCells(const TMealyAutomaton& Automaton, TStringGrid& States, TStringGrid& Outputs);
void WriteMooreCells(const TMooreAutomaton& Automaton, TStringGrid& Grid);

// Grid texts into the cells of an automaton already sized; a text that is no
// valid state or output of it stores 0.
void ReadMealyCells(const TStringGrid& States, const TStringGrid& Outputs,
                    TMealyAutomaton& Automaton);
void ReadMooreCells(const TStringGrid& Grid, TMooreAutomaton& Automaton);

}  // namespace kviral
