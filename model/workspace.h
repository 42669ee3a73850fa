// The four automata the program works on, and processing: deriving the other
// three from the entered one.
#pragma once

#include <array>
#include <utility>
#include <variant>

#include "model/automata.h"
#include "model/automaton.h"
#include "model/conversion.h"
#include "model/minimize.h"

namespace kviral {

// An automaton of either kind, as a file or an entry table holds it.
using AnyAutomaton = std::variant<MealyAutomaton, MooreAutomaton>;

inline AutomatonKind kindOf(const AnyAutomaton& automaton) {
  return std::holds_alternative<MealyAutomaton>(automaton) ? AutomatonKind::Mealy
                                                           : AutomatonKind::Moore;
}

inline int inputCountOf(const AnyAutomaton& automaton) {
  return std::visit([](const auto& a) { return a.inputCount(); }, automaton);
}

// Which automata the last processing run could not build (a conversion
// needing more than MaxTableSize states). Those are left empty, never stale.
struct ProcessResult {
  std::array<bool, AutomatonCount> failed{};

  bool hasFailed(AutomatonId id) const { return failed[static_cast<std::size_t>(id)]; }
  bool allBuilt() const { return failed == std::array<bool, AutomatonCount>{}; }
};

// What a processing run did, step by step, as the conversions and the
// minimisations recorded it. Index 0 is the step on the entered automaton,
// index 1 the step after: the conversion of the minimised entered automaton,
// and the minimisation of what that conversion made. Only the conversions
// of the run's direction are filled.
struct ProcessTrace {
  AutomatonKind direction = AutomatonKind::Mealy;  // the entered kind: converted from
  std::array<MealyToMooreTrace, 2> toMoore;
  std::array<MooreToMealyTrace, 2> toMealy;
  std::array<MinimizationTrace, 2> minimizations;
};

struct Workspace {
  MealyAutomaton mealy;
  MooreAutomaton moore;
  MealyAutomaton minMealy;
  MooreAutomaton minMoore;

  // Converts the entered automaton, minimises it, and converts the
  // minimised one: the minimised automaton of the other kind is never made
  // by minimising the converted one. With a trace, records every step.
  ProcessResult process(AutomatonKind direction, ProcessTrace* trace = nullptr);

  // Puts a loaded automaton in place of the entered one of its kind.
  void enter(AnyAutomaton automaton);

  // Calls f with the automaton id names, of its own type.
  template <typename F>
  decltype(auto) visit(AutomatonId id, F&& f) const {
    switch (id) {
      case AutomatonId::Mealy:
        return std::forward<F>(f)(mealy);
      case AutomatonId::Moore:
        return std::forward<F>(f)(moore);
      case AutomatonId::MinMealy:
        return std::forward<F>(f)(minMealy);
      case AutomatonId::MinMoore:
        break;
    }
    return std::forward<F>(f)(minMoore);
  }

  // Whether the automaton has states: false only after a failed conversion.
  bool isBuilt(AutomatonId id) const {
    return visit(id, [](const auto& automaton) { return automaton.isSized(); });
  }

  // The workspace as the program starts with it: a Mealy automaton of one
  // state, one input and one output, its cell undefined, processed (and
  // recorded into trace when given).
  static Workspace atStart(ProcessTrace* trace = nullptr);
};

}  // namespace kviral
