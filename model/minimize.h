// Minimisation of both kinds by partition refinement.
#pragma once

#include "model/automaton.h"

namespace kviral {

// The automaton with equivalent states merged and states (other than 1)
// that nothing else enters removed, repeatedly. Classes start from whole
// output rows (Mealy) or from the marks (Moore, mark 0 a class of its own)
// and are split pass by pass by the classes of the successors until a pass
// changes nothing; a class is numbered by the old class, then by the first
// state in it, so state 1 stays 1. An undefined next state counts as
// staying and becomes a self-loop. An automaton that is not sized comes
// back as it is. At most S + 1 passes of O(S * I) each, plus the row
// comparisons within a class.
MealyAutomaton minimize(const MealyAutomaton& automaton);
MooreAutomaton minimize(const MooreAutomaton& automaton);

}  // namespace kviral
