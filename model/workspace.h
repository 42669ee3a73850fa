// The four automata the program works on, and processing: deriving the other
// three from the entered one.
#pragma once

#include <array>
#include <string_view>

#include "model/automaton.h"

namespace kviral {

enum class TDirection { MealyToMoore, MooreToMealy };

enum class TAutomatonId { Mealy, Moore, MinMealy, MinMoore };

// Which automata could not be built by the last processing run (a conversion
// needing more than 33 states). Those are left empty, never stale.
struct TProcessResult {
  std::array<bool, 4> Failed{};

  bool HasFailed(TAutomatonId Id) const { return Failed[static_cast<int>(Id)]; }
  bool AllBuilt() const { return !Failed[0] && !Failed[1] && !Failed[2] && !Failed[3]; }
};

struct TWorkspace {
  TMealyAutomaton Mealy;
  TMooreAutomaton Moore;
  TMealyAutomaton MinMealy;
  TMooreAutomaton MinMoore;

  TProcessResult ProcessAutomatons(TDirection Direction);

  // The automaton Id names.
  const TAutomaton& Get(TAutomatonId Id) const;

  // The workspace as it is right after program start: Mealy of 1 state,
  // 1 input, 1 output with its cell undefined, processed Mealy to Moore.
  static TWorkspace AtStart();
};

}  // namespace kviral
