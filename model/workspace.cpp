#include "model/workspace.h"

#include "model/conversion.h"

namespace kviral {

namespace {

// A conversion that fails leaves its target as it was; the workspace empties
// it instead, so no stale automaton is shown as the result of this run.
template <typename TSource, typename TTarget, typename TConvert>
void Convert(const TSource& Source, TTarget& Target, TConvert Conversion, TProcessResult& Result,
             TAutomatonId Id) {
  if (Conversion(Source, Target) < 0) {
    Target.Init();
    Result.Failed[static_cast<int>(Id)] = true;
  }
}

}  // namespace

// The minimised automaton of the other kind is made from the minimised
// entered one, never by minimising the converted one.
TProcessResult TWorkspace::ProcessAutomatons(TDirection Direction) {
  TProcessResult result;
  if (Direction == TDirection::MealyToMoore) {
    Convert(Mealy, Moore, MealyToMoore, result, TAutomatonId::Moore);
    MinMealy = Mealy;
    MinMealy.Minimize();
    Convert(MinMealy, MinMoore, MealyToMoore, result, TAutomatonId::MinMoore);
    MinMoore.Minimize();
  } else {
    Convert(Moore, Mealy, MooreToMealy, result, TAutomatonId::Mealy);
    MinMoore = Moore;
    MinMoore.Minimize();
    Convert(MinMoore, MinMealy, MooreToMealy, result, TAutomatonId::MinMealy);
    MinMealy.Minimize();
  }
  return result;
}

const TAutomaton& TWorkspace::Get(TAutomatonId Id) const {
  switch (Id) {
    case TAutomatonId::Mealy:
      return Mealy;
    case TAutomatonId::Moore:
      return Moore;
    case TAutomatonId::MinMealy:
      return MinMealy;
    case TAutomatonId::MinMoore:
      return MinMoore;
  }
  return Mealy;
}

TWorkspace TWorkspace::AtStart() {
  TWorkspace workspace;
  TNumber states = 1;
  TNumber inputs = 1;
  TNumber outputs = 1;
  workspace.Mealy.SetSize(states, inputs, outputs);
  workspace.ProcessAutomatons(TDirection::MealyToMoore);
  return workspace;
}

}  // namespace kviral
