// Minimisation of both kinds by partition refinement.
#pragma once

#include <vector>

#include "model/automaton.h"

namespace kviral {

// One pass of the refinement: each class of the partition before it is
// split by the states' signatures. The signature of pass 1 is the output
// row (Mealy) or the row of the marks of the successors (Moore); from pass 2
// on, the row of the successors' classes in the partition before the pass.
struct MinimizationPass {
  std::vector<Number> signatures;  // row by state: (state - 1) * inputs + input - 1
  std::vector<Number> classes;     // after the pass, by state - 1
};

// What a minimisation did, recorded as it ran.
struct MinimizationTrace {
  Counts counts;  // of the automaton minimised
  // P0: one class (Mealy) or the classes of the marks (Moore), by state - 1.
  std::vector<Number> start;
  // P1 ... Pk; the last leaves the partition as it was.
  std::vector<MinimizationPass> passes;
  // The classes of Pk removed because no other state entered them, in the
  // order removed.
  std::vector<Number> removed;
  // The state of the minimised automaton each old state became, by
  // state - 1; 0 for the states of a removed class.
  std::vector<Number> newState;
};

// The automaton with equivalent states merged and states (other than 1)
// that nothing else enters removed, repeatedly. Classes start from whole
// output rows (Mealy) or from the marks (Moore, mark 0 a class of its own)
// and are split pass by pass by the classes of the successors until a pass
// changes nothing; a class is numbered by the old class, then by the first
// state in it, so state 1 stays 1. An undefined next state counts as
// staying and becomes a self-loop. An automaton that is not sized comes
// back as it is. At most S + 1 passes of O(S * I) each, plus the row
// comparisons within a class.
// With a trace, records the partitions, the removals and the mapping.
MealyAutomaton minimize(const MealyAutomaton& automaton, MinimizationTrace* trace = nullptr);
MooreAutomaton minimize(const MooreAutomaton& automaton, MinimizationTrace* trace = nullptr);

}  // namespace kviral
