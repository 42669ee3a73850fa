// KISS2, the state-machine text format of logic-synthesis tools and of the
// classic benchmark sets, read into a Mealy automaton and written from one.
//
// Reading: header lines .i/.o/.s/.p/.r (other '.' lines are skipped, .e or
// .end ends the machine), '#' starts a comment, and transition lines
// "INPUT PRESENT NEXT OUTPUT". An input cube stands for every bit pattern it
// covers; the input symbol of a pattern is its binary value plus 1. Output
// vectors and states are numbered by first appearance (a line's present
// state before its next state), then the reset state (.r, else the first
// line's present state) takes number 1. An output of '-' only is an
// undefined output; any other '-' in an output, and the state "*", are
// don't-cares the automaton cannot hold and are errors. .s and .p are
// checked to be numbers; the lines themselves decide the counts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/automaton.h"
#include "model/result.h"

namespace kviral {

// The most input bits whose 2^bits input symbols still fit count.
constexpr int maxInputBitsFor(int count) {
  int bits = 0;
  while ((2 << bits) <= count) ++bits;
  return bits;
}

// At most this many input bits: 7 with MaxTableSize 255 (128 input symbols).
inline constexpr int MaxKiss2InputBits = maxInputBitsFor(MaxTableSize);

struct Kiss2Machine {
  MealyAutomaton automaton;
  std::vector<std::string> stateNames;     // by state number
  std::vector<std::string> outputVectors;  // by output number
};

// Errors name the lines at fault; their message is their detail.
Result<Kiss2Machine> readKiss2(std::string_view text);

// A Mealy automaton as KISS2: .i and .o with the fewest bits that number
// the input symbols and outputs (k written as k - 1, at least one bit), one
// line per defined cell, input by input and state by state, states named
// s1..sN with s1 the reset state; an undefined output is all '-', an
// undefined next state stays in the present one.
std::string kiss2Text(const MealyAutomaton& automaton);
// The Mealy automaton that answers every word as the Moore automaton does.
std::string kiss2Text(const MooreAutomaton& automaton);

}  // namespace kviral
