// The design of a synthesis in VHDL (2008) and its testbench; the same
// circuits as report/hdl_verilog.h.
#pragma once

#include <string>
#include <vector>

#include "report/hdl.h"

namespace kviral {

std::string vhdlDesign(const Synthesis& synthesis, const HdlOptions& options);
// Entity tb; ends with the line "N passed, M failed", then waits for
// ever, so that the simulation stops with nothing left to do.
std::string vhdlTestbench(const Synthesis& synthesis, const std::vector<TestbenchCase>& cases,
                          const HdlOptions& options);

}  // namespace kviral
