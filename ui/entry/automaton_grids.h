// Automata as grid texts and back.
//
// Mealy layout: (c, 0) = "A" c, (0, r) = "Z" r, (c, r) = the entry of state c
// under input r; one grid for next states, one for outputs.
// Moore layout: (0, 0) = "W", (c, 0) = the mark of state c; (0, 1) = "A",
// (c, 1) = "A" c; (0, r + 1) = "Z" r, (c, r + 1) = the next state of state c
// under input r.
#pragma once

#include <array>
#include <functional>

#include "model/automaton.h"
#include "ui/grid/string_grid.h"

namespace kviral {

struct MealyGrids {
  StringGrid* states;
  StringGrid* outputs;
  std::array<StringGrid*, 2> all() const { return {states, outputs}; }
};

struct MooreGrids {
  StringGrid* table;
  std::array<StringGrid*, 1> all() const { return {table}; }
};

// Sizes the grids for the counts and writes the fixed texts; data cells
// that stay keep their texts.
void writeHeaders(const Counts& counts, const MealyGrids& grids);
void writeHeaders(const Counts& counts, const MooreGrids& grids);

// The automaton's cells into grids already sized for it.
void writeCells(const MealyAutomaton& automaton, const MealyGrids& grids);
void writeCells(const MooreAutomaton& automaton, const MooreGrids& grids);

// Grid texts into the cells of an automaton already sized; a text that is no
// valid state or output of it stores 0. Gives the number of cells so read
// whose text said something other than undefined.
int readCells(const MealyGrids& grids, MealyAutomaton& automaton);
int readCells(const MooreGrids& grids, MooreAutomaton& automaton);

// Marks the cells whose texts will not be read as written, for the counts
// counts() gives at the time.
void setCellChecks(const MealyGrids& grids, const std::function<Counts()>& counts);
void setCellChecks(const MooreGrids& grids, const std::function<Counts()>& counts);

// Headers and cells.
template <typename Automaton, typename Grids>
void showAutomaton(const Automaton& automaton, const Grids& grids) {
  writeHeaders(automaton.counts(), grids);
  writeCells(automaton, grids);
}

}  // namespace kviral
