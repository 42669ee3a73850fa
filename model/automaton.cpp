#include "model/automaton.h"

namespace kviral {

namespace {

bool InTableRange(TNumber Count) {
  return Count >= 1 && Count <= MaxTableSize;
}

}  // namespace

// --- Shared operations -------------------------------------------------------

void TAutomaton::Reset() {
  Clear();
  Sized = false;
  StateCount = 0;
  InputCount = 0;
  OutputCount = 0;
  CurrentState = 0;
  Status = 0;
}

TAutomaton& TAutomaton::Done() {
  Reset();
  return *this;
}

// While sized, CurrentState is always a valid state, so the plain lookup
// gives the same answer as checking the input alone.
TNumber TAutomaton::CurrentOutput(TNumber Input) const {
  return Output(CurrentState, Input);
}

TNumber TAutomaton::CurrentNextState(TNumber Input) const {
  return NextState(CurrentState, Input);
}

int TAutomaton::CurrentCell(TNumber Input, TNumber& Next, TNumber& Out) const {
  return GetCell(CurrentState, Input, Next, Out);
}

int TAutomaton::GetCell(TNumber State, TNumber Input, TNumber& Next, TNumber& Out) const {
  // Next is written even when the lookup fails: callers rely on the 0.
  Next = NextState(State, Input);
  if (Status < 0) return -1;
  Out = Output(State, Input);
  return Status < 0 ? -1 : 0;
}

int TAutomaton::SetSize(TNumber& States, TNumber& Inputs, TNumber& Outputs) {
  // Every argument is checked so the caller gets all bad ones corrected at once.
  bool ok = true;
  for (TNumber* count : {&States, &Inputs, &Outputs}) {
    if (!InTableRange(*count)) {
      *count = 1;
      ok = false;
    }
  }
  if (!ok) return Report(false);
  StateCount = States;
  InputCount = Inputs;
  OutputCount = Outputs;
  CurrentState = 1;
  Sized = true;
  return Report(true);
}

int TAutomaton::Step(TNumber Input, TNumber& Next, TNumber& Out) {
  const int result = CurrentCell(Input, Next, Out);
  // An undefined transition stays; a move to a state stored under a larger
  // size fails and stays too, but the step itself still counts as done.
  if (Next != 0) SetCurrentState(Next);
  return result;
}

int TAutomaton::SetCurrentState(TNumber State) {
  if (!IsState(State)) return Report(false);
  CurrentState = State;
  return Report(true);
}

// --- Mealy --------------------------------------------------------------------

void TMealyAutomaton::Clear() {
  ResetCurrentState();
  Cells = {};
}

TNumber TMealyAutomaton::Output(TNumber State, TNumber Input) const {
  if (Report(IsState(State) && IsInput(Input)) < 0) return 0;
  return Cells[Input][State].Output;
}

TNumber TMealyAutomaton::NextState(TNumber State, TNumber Input) const {
  if (Report(IsState(State) && IsInput(Input)) < 0) return 0;
  return Cells[Input][State].Next;
}

int TMealyAutomaton::SetCell(TNumber State, TNumber Input, TNumber Next, TNumber Out) {
  const bool ok = IsState(State) && IsInput(Input) && Next <= StateCount && Out <= OutputCount;
  if (ok) Cells[Input][State] = {Next, Out};
  return Report(ok);
}

// --- Moore --------------------------------------------------------------------

void TMooreAutomaton::Clear() {
  ResetCurrentState();
  Outputs = {};
  Transitions = {};
}

TNumber TMooreAutomaton::Output(TNumber State, TNumber Input) const {
  Status = 0;
  // The input is only checked against the table capacity here: input 0 asks
  // for the own mark, and NextState below reports inputs above the count.
  if (!IsState(State) || Input > MaxTableSize) {
    Report(false);
    return 0;
  }
  if (Input == 0) return Outputs[State];
  const TNumber next = NextState(State, Input);
  if (next == 0) return Outputs[State];  // keeps the Status NextState left
  Status = 0;
  return Outputs[next];
}

TNumber TMooreAutomaton::NextState(TNumber State, TNumber Input) const {
  if (Report(IsState(State) && IsInput(Input)) < 0) return 0;
  return Transitions[Input][State];
}

int TMooreAutomaton::SetStateOutput(TNumber State, TNumber Out) {
  const bool ok = IsState(State) && Out <= OutputCount;
  if (ok) Outputs[State] = Out;
  return Report(ok);
}

int TMooreAutomaton::SetNextState(TNumber State, TNumber Input, TNumber Next) {
  const bool ok = IsState(State) && IsInput(Input) && Next <= StateCount;
  if (ok) Transitions[Input][State] = Next;
  return Report(ok);
}

}  // namespace kviral
