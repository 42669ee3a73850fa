// The design of a synthesis in Verilog (IEEE 1364-2005) and its testbench.
#pragma once

#include <string>
#include <vector>

#include "report/hdl.h"

namespace kviral {

// Behavioral: a case over the states, named S1, S2, ... with their codes.
// Structural: the state register of the chosen flip-flops and the minimal
// equations of their inputs and of y.
std::string verilogDesign(const Synthesis& synthesis, const HdlOptions& options);

// Module tb: resets the design before each case, applies the inputs on
// a 10 ns clock and counts the cases whose checked outputs all match;
// ends with the line "N passed, M failed".
std::string verilogTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                             const HdlOptions& options);

}  // namespace kviral
