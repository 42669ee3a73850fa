#include "model/workspace.h"

#include "model/conversion.h"
#include "model/minimize.h"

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

ProcessResult Workspace::process(Direction direction) {
  ProcessResult result;
  if (direction == Direction::MealyToMoore) {
    take(moore, mealyToMoore(mealy), result, AutomatonId::Moore);
    minMealy = minimize(mealy);
    take(minMoore, mealyToMoore(minMealy), result, AutomatonId::MinMoore);
    minMoore = minimize(minMoore);
  } else {
    take(mealy, mooreToMealy(moore), result, AutomatonId::Mealy);
    minMoore = minimize(moore);
    take(minMealy, mooreToMealy(minMoore), result, AutomatonId::MinMealy);
    minMealy = minimize(minMealy);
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

Workspace Workspace::atStart() {
  Workspace workspace;
  workspace.mealy.resize({1, 1, 1});
  workspace.process(Direction::MealyToMoore);
  return workspace;
}

}  // namespace kviral
