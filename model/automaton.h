// Finite automata of the Mealy and Moore kinds as plain values.
//
// States, inputs and outputs are numbered from 1; 0 in a cell means
// "undefined", and an undefined next state means staying. State 1 is the
// initial state. The tables are sized to the automaton; every value stored
// in them fits its counts. A default-constructed automaton has no states
// (it is "not sized"); lookups outside the table give 0.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace kviral {

// Capacity of every dimension of an automaton.
inline constexpr int MaxTableSize = 255;

// Shown in place of an undefined (0) number.
inline constexpr std::string_view UndefinedMark = "-";

// A state, input or output number: 1-based, 0 = undefined.
using Number = std::uint8_t;

// Whether Count may be a number of states, inputs or outputs.
constexpr bool isTableCount(int count) {
  return count >= 1 && count <= MaxTableSize;
}

struct Counts {
  int states = 0;
  int inputs = 0;
  int outputs = 0;

  bool isValid() const {
    return isTableCount(states) && isTableCount(inputs) && isTableCount(outputs);
  }
  bool operator==(const Counts&) const = default;
};

// What both kinds share: the counts and the checks against them.
class AutomatonShape {
 public:
  bool isSized() const { return m_counts.states != 0; }
  const Counts& counts() const { return m_counts; }
  int stateCount() const { return m_counts.states; }
  int inputCount() const { return m_counts.inputs; }
  int outputCount() const { return m_counts.outputs; }

  bool isState(int state) const { return state >= 1 && state <= m_counts.states; }
  bool isInput(int input) const { return input >= 1 && input <= m_counts.inputs; }
  bool isOutput(int output) const { return output >= 1 && output <= m_counts.outputs; }
  // 0 (undefined) or a state; likewise for outputs.
  bool fitsState(int value) const { return value >= 0 && value <= m_counts.states; }
  bool fitsOutput(int value) const { return value >= 0 && value <= m_counts.outputs; }

  bool operator==(const AutomatonShape&) const = default;

 protected:
  // Index of the cell (state, input) in a table kept row by state.
  std::size_t cellIndex(int state, int input) const {
    return static_cast<std::size_t>(state - 1) * static_cast<std::size_t>(m_counts.inputs) +
           static_cast<std::size_t>(input - 1);
  }

  Counts m_counts;
};

struct MealyCell {
  Number next = 0;
  Number output = 0;
  bool operator==(const MealyCell&) const = default;
};

class MealyAutomaton : public AutomatonShape {
 public:
  MealyAutomaton() = default;

  // Gives the automaton new counts, each 1..MaxTableSize; a cell keeps what
  // still fits. False, and nothing changes, when a count is out of range.
  bool resize(const Counts& counts);
  // Every cell undefined; the counts stay.
  void clear();

  MealyCell cell(int state, int input) const {
    return isState(state) && isInput(input) ? m_cells[cellIndex(state, input)] : MealyCell{};
  }
  Number next(int state, int input) const { return cell(state, input).next; }
  Number output(int state, int input) const { return cell(state, input).output; }
  // The cells of a state, by input - 1; empty outside the table.
  std::span<const MealyCell> row(int state) const {
    if (!isState(state)) return {};
    return {m_cells.data() + cellIndex(state, 1), static_cast<std::size_t>(m_counts.inputs)};
  }
  // False, and nothing changes, outside the table or for a value that does
  // not fit the counts.
  bool setCell(int state, int input, int next, int output) {
    if (!isState(state) || !isInput(input) || !fitsState(next) || !fitsOutput(output)) return false;
    m_cells[cellIndex(state, input)] = {static_cast<Number>(next), static_cast<Number>(output)};
    return true;
  }

  bool operator==(const MealyAutomaton&) const = default;

 private:
  std::vector<MealyCell> m_cells;  // row by state
};

class MooreAutomaton : public AutomatonShape {
 public:
  MooreAutomaton() = default;

  bool resize(const Counts& counts);
  // Every mark and transition undefined; the counts stay.
  void clear();

  // The output mark of a state.
  Number mark(int state) const {
    return isState(state) ? m_marks[static_cast<std::size_t>(state - 1)] : Number{0};
  }
  Number next(int state, int input) const {
    return isState(state) && isInput(input) ? m_next[cellIndex(state, input)] : Number{0};
  }
  // The next states of a state, by input - 1; empty outside the table.
  std::span<const Number> nextRow(int state) const {
    if (!isState(state)) return {};
    return {m_next.data() + cellIndex(state, 1), static_cast<std::size_t>(m_counts.inputs)};
  }
  // The output of a step: the mark of the state reached, or the state's own
  // mark when the transition is undefined; 0 outside the table.
  Number stepOutput(int state, int input) const {
    if (!isInput(input)) return 0;
    const Number reached = next(state, input);
    return mark(reached != 0 ? reached : state);
  }

  bool setMark(int state, int mark) {
    if (!isState(state) || !fitsOutput(mark)) return false;
    m_marks[static_cast<std::size_t>(state - 1)] = static_cast<Number>(mark);
    return true;
  }
  bool setNext(int state, int input, int next) {
    if (!isState(state) || !isInput(input) || !fitsState(next)) return false;
    m_next[cellIndex(state, input)] = static_cast<Number>(next);
    return true;
  }

  bool operator==(const MooreAutomaton&) const = default;

 private:
  std::vector<Number> m_marks;  // by state
  std::vector<Number> m_next;   // row by state
};

}  // namespace kviral
