#include "model/workspace.h"

namespace kviral {

namespace {

// A conversion that fails leaves its target empty, so no stale automaton
// passes for the result of this run.
template <typename Target, typename Converted>
void take(Target& target, Converted converted, ProcessResult& result, AutomatonId id) {
  if (converted) {
    target = std::move(*converted);
  } else {
    target = Target{};
    result.failed[static_cast<std::size_t>(id)] = true;
  }
}

}  // namespace

ProcessResult Workspace::process(AutomatonKind direction, ProcessTrace* trace) {
  ProcessResult result;
  if (trace) {
    *trace = {};
    trace->direction = direction;
  }
  // The recorder of each step, or none.
  const auto step = [trace](auto ProcessTrace::*traces, std::size_t index) {
    return trace ? &(trace->*traces)[index] : nullptr;
  };
  if (direction == AutomatonKind::Mealy) {
    take(moore, mealyToMoore(mealy, step(&ProcessTrace::toMoore, 0)), result, AutomatonId::Moore);
    minMealy = minimize(mealy, step(&ProcessTrace::minimizations, 0));
    take(minMoore, mealyToMoore(minMealy, step(&ProcessTrace::toMoore, 1)), result,
         AutomatonId::MinMoore);
    minMoore = minimize(minMoore, step(&ProcessTrace::minimizations, 1));
  } else {
    take(mealy, mooreToMealy(moore, step(&ProcessTrace::toMealy, 0)), result, AutomatonId::Mealy);
    minMoore = minimize(moore, step(&ProcessTrace::minimizations, 0));
    take(minMealy, mooreToMealy(minMoore, step(&ProcessTrace::toMealy, 1)), result,
         AutomatonId::MinMealy);
    minMealy = minimize(minMealy, step(&ProcessTrace::minimizations, 1));
  }
  return result;
}

void Workspace::enter(AnyAutomaton automaton) {
  if (auto* entered = std::get_if<MealyAutomaton>(&automaton)) {
    mealy = std::move(*entered);
  } else {
    moore = std::get<MooreAutomaton>(std::move(automaton));
  }
}

Workspace Workspace::atStart(ProcessTrace* trace) {
  Workspace workspace;
  workspace.mealy.resize({1, 1, 1});
  workspace.process(AutomatonKind::Mealy, trace);
  return workspace;
}

}  // namespace kviral
