// Flip-flops and the excitation table of an automaton under a state
// encoding: for every state and input, the codes, the next code and what
// each flip-flop input and output bit must be.
//
// The reading of undefined cells: an undefined next state stays (or is a
// don't care with dontCare), an undefined output is a don't care. Codes
// that no state or input symbol has are don't cares too; they have no row.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/automata.h"
#include "model/automaton.h"
#include "model/encoding.h"

namespace kviral {

enum class FlipFlop { D, T, JK, SR };

// "d", "t", "jk", "sr".
std::optional<FlipFlop> flipFlopNamed(std::string_view name);
std::string_view flipFlopName(FlipFlop flipFlop);
// 1 for D and T, 2 for JK and SR.
int flipFlopInputCount(FlipFlop flipFlop);
// "D", "T", "J", "K", "S", "R" by the input's index.
std::string_view flipFlopInputName(FlipFlop flipFlop, int input);

enum class Trit : std::uint8_t { Zero, One, DontCare };

// What the inputs of a flip-flop must be to go from present to next (a don't
// care next makes every input a don't care); unused second input is Zero.
std::array<Trit, 2> excitationOf(FlipFlop flipFlop, bool present, std::optional<bool> next);
// The state a flip-flop holding present takes after an edge with inputs a, b
// (b unused for D and T); nothing for S = R = 1.
std::optional<bool> flipFlopNext(FlipFlop flipFlop, bool present, bool a, bool b);

struct SynthesisOptions {
  FlipFlop flipFlop = FlipFlop::D;
  bool dontCare = false;  // an undefined next state is a don't care
};

struct ExcitationRow {
  int state = 0;  // 1-based
  int input = 0;  // 1-based
  std::uint64_t present = 0;
  std::optional<std::uint64_t> next;  // nothing = don't care
  int nextState = 0;                  // 0 = undefined
  // By state bit, then flip-flop input: bit b's input k at
  // b * flipFlopInputCount + k.
  std::vector<Trit> excitation;
  int output = 0;  // the output symbol of the row, 0 = a don't care
};

// The machine a synthesis works on: what both kinds share once the Moore
// output is read as a function of the state.
struct ExcitationTable {
  AutomatonKind kind = AutomatonKind::Mealy;
  Counts counts;
  StateEncoding encoding;
  SynthesisOptions options;
  int inputWidth = 1;               // IW
  int outputWidth = 1;              // OW
  std::vector<ExcitationRow> rows;  // by state, then input
  std::vector<int> marks;           // Moore: the output of each state, by state - 1
};

// Needs an encoding with a code for each state of the automaton.
ExcitationTable excitationTable(const MealyAutomaton& automaton, const StateEncoding& encoding,
                                const SynthesisOptions& options);
ExcitationTable excitationTable(const MooreAutomaton& automaton, const StateEncoding& encoding,
                                const SynthesisOptions& options);

}  // namespace kviral
