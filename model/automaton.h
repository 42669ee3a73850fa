// Finite automata of the Mealy and Moore kinds as fixed-size values.
//
// Both kinds share one base with twelve virtual operations in a fixed slot
// order; operations that call one another go through the virtual slot so the
// code of the object's own kind runs. Tables are allocated at full size
// (33 x 33) and indexed from 1; 0 in a cell means "undefined". Nothing here
// allocates, throws or shows a message: failures are result codes (-1) and
// the `Status` left in the object.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace kviral {

// Capacity of every dimension of every table and working list.
inline constexpr int MaxTableSize = 33;

// Shown in place of an undefined (0) number.
inline constexpr std::string_view UndefinedMark = "-";

// A state, input or output number: 1-based, 0 = undefined.
using TNumber = std::uint8_t;

class TAutomaton {
 public:
  virtual ~TAutomaton() = default;

  // Virtual slots, in this order.
  /* 0 */ virtual void Reset();
  /* 1 */ virtual TAutomaton& Done();
  /* 2 */ virtual void Clear() = 0;
  /* 3 */ virtual TNumber CurrentOutput(TNumber Input) const;
  /* 4 */ virtual TNumber Output(TNumber State, TNumber Input) const = 0;
  /* 5 */ virtual TNumber CurrentNextState(TNumber Input) const;
  /* 6 */ virtual TNumber NextState(TNumber State, TNumber Input) const = 0;
  /* 7 */ virtual int CurrentCell(TNumber Input, TNumber& Next, TNumber& Output) const;
  /* 8 */ virtual int GetCell(TNumber State, TNumber Input, TNumber& Next, TNumber& Output) const;
  /* 9 */ virtual int SetSize(TNumber& States, TNumber& Inputs, TNumber& Outputs);
  /* 10 */ virtual int Step(TNumber Input, TNumber& Next, TNumber& Output);
  /* 11 */ virtual int Minimize() = 0;

  // Empties the object (unsized, counts 0, tables 0). Used as the
  // constructor and on existing objects.
  void Init() { Reset(); }

  bool IsState(TNumber State) const { return State >= 1 && State <= StateCount; }
  bool IsInput(TNumber Input) const { return Input >= 1 && Input <= InputCount; }
  bool IsOutput(TNumber Output) const { return Output >= 1 && Output <= OutputCount; }
  void ResetCurrentState() { CurrentState = Sized ? 1 : 0; }
  TNumber GetStateCount() const { return StateCount; }
  TNumber GetInputCount() const { return InputCount; }
  TNumber GetOutputCount() const { return OutputCount; }
  int SetCurrentState(TNumber State);

  // Read access to the remaining fields.
  int GetStatus() const { return Status; }
  bool IsSized() const { return Sized; }
  TNumber GetCurrentState() const { return CurrentState; }

 protected:
  TAutomaton() = default;
  TAutomaton(const TAutomaton&) = default;
  TAutomaton& operator=(const TAutomaton&) = default;

  // Sets Status and returns it: 0 on success, -1 on failure.
  int Report(bool ok) const { return Status = ok ? 0 : -1; }

  // Lookups are logically const; they only record their outcome.
  mutable std::int32_t Status = 0;
  bool Sized = false;
  TNumber StateCount = 0;
  TNumber InputCount = 0;
  TNumber OutputCount = 0;
  TNumber CurrentState = 0;
};

struct TMealyCell {
  TNumber Next = 0;
  TNumber Output = 0;
  bool operator==(const TMealyCell&) const = default;
};

// [input][state], both 1..33 (index 0 unused).
using TMealyCells = std::array<std::array<TMealyCell, MaxTableSize + 1>, MaxTableSize + 1>;

class TMealyAutomaton final : public TAutomaton {
 public:
  TMealyAutomaton() { Init(); }
  TMealyAutomaton(const TMealyAutomaton&) = default;
  TMealyAutomaton& operator=(const TMealyAutomaton&) = default;

  void Clear() override;
  TNumber Output(TNumber State, TNumber Input) const override;
  TNumber NextState(TNumber State, TNumber Input) const override;
  int Minimize() override;

  int SetCell(TNumber State, TNumber Input, TNumber Next, TNumber Output);

  // The whole table, for tests and fast readers.
  const TMealyCells& GetCells() const { return Cells; }

 private:
  TMealyCells Cells{};
};

// Marks by state 1..33 (index 0 unused).
using TMooreOutputs = std::array<TNumber, MaxTableSize + 1>;
// Next states [input][state], both 1..33 (index 0 unused).
using TMooreTransitions = std::array<std::array<TNumber, MaxTableSize + 1>, MaxTableSize + 1>;

class TMooreAutomaton final : public TAutomaton {
 public:
  TMooreAutomaton() { Init(); }
  TMooreAutomaton(const TMooreAutomaton&) = default;
  TMooreAutomaton& operator=(const TMooreAutomaton&) = default;

  void Clear() override;
  // Input 0 asks for the state's own mark; otherwise the mark of the state
  // reached, or the own mark when the transition is undefined.
  TNumber Output(TNumber State, TNumber Input) const override;
  TNumber NextState(TNumber State, TNumber Input) const override;
  int Minimize() override;

  int SetStateOutput(TNumber State, TNumber Output);
  int SetNextState(TNumber State, TNumber Input, TNumber Next);

  const TMooreOutputs& GetOutputs() const { return Outputs; }
  const TMooreTransitions& GetTransitions() const { return Transitions; }

 private:
  TMooreOutputs Outputs{};
  TMooreTransitions Transitions{};
};

}  // namespace kviral
