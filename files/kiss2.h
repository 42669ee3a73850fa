// KISS2, the state-machine text format of logic-synthesis tools and of the
// classic benchmark sets, read into a Mealy automaton and written from one.
//
// Reading: header lines .i/.o/.s/.p/.r (other '.' lines are skipped, .e or
// .end ends the machine), '#' starts a comment, and transition lines
// "INPUT PRESENT NEXT OUTPUT". An input cube stands for every bit pattern it
// covers; the input symbol of a pattern is its binary value plus 1. There
// are 2^bits input symbols, at most MaxTableSize: at 8 input bits, the
// width written for 129..255 symbols, the patterns up to 11111110 are the
// 255 symbols and a line covering 11111111 (symbol 256) is an error. Output
// vectors and states are numbered by first appearance (a line's present
// state before its next state), then the reset state (.r, else the first
// line's present state) takes number 1. An output of '-' only is an
// undefined output; any other '-' in an output, and the state "*", are
// don't-cares the automaton cannot hold and are errors. .s and .p are
// checked to be numbers; the lines themselves decide the counts.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "model/automaton.h"
#include "model/result.h"

namespace kviral {

// The fewest bits (at least one) that number count symbols as 0..count-1.
constexpr int kiss2BitsFor(int count) {
  int bits = 1;
  while ((1 << bits) < count) ++bits;
  return bits;
}

// At most this many input bits, those written for the most input symbols:
// 8 with MaxTableSize 255.
inline constexpr int MaxKiss2InputBits = kiss2BitsFor(MaxTableSize);

// The input symbols of a machine with that many input bits.
constexpr int kiss2InputCount(int bits) {
  return std::min(1 << bits, MaxTableSize);
}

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
