// The equations of a synchronous circuit for an automaton: a minimal sum of
// products for every flip-flop input of every state bit and for every bit
// of y, each over the state bits q and (for a Mealy output and every
// flip-flop input) the input bits x.
//
// Variable v of a function is x[v] for v < IW and q[v - IW] above; a Moore
// output's functions have the state bits alone, q[v] for variable v.
#pragma once

#include <string>
#include <vector>

#include "model/excitation.h"
#include "model/logic_min.h"
#include "model/result.h"

namespace kviral {

struct Equation {
  std::string name;  // "D0", "J1", "y0": the signal, with its bit
  BooleanFunction function;
  Cover cover;
  bool ofStateOnly = false;  // a Moore output: the variables are q alone
};

struct Synthesis {
  ExcitationTable table;
  // By state bit, then flip-flop input (as in ExcitationRow::excitation).
  std::vector<Equation> stateEquations;
  std::vector<Equation> outputEquations;  // by bit of y
  int products() const;
  int literals() const;
  // Every equation proved a minimum.
  bool isExact() const;
};

// Fails when the state and input bits together are more than a point holds.
Result<Synthesis> synthesize(ExcitationTable table);

// Which bit variable of a function stands for: 'x' or 'q', and its index.
struct SignalBit {
  char letter;
  int index;
};
SignalBit signalBitOf(int variable, int inputWidth, bool ofStateOnly);
// The name of variable of a function: "x0", "q2".
std::string variableName(int variable, int inputWidth, bool ofStateOnly);

}  // namespace kviral
