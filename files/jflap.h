// JFLAP's files (*.jff) of the types "mealy" and "moore", read into an
// automaton and written from one in the layout of JFLAP 7, which JFLAP 8
// reads too.
//
// Reading: <structure> holds <type> and the states and transitions, inside
// <automaton> (JFLAP 7) or right in <structure> (older versions). States
// are <state id=".." name=".."> with <x>, <y>, <initial/> and, for Moore,
// <output>; transitions <transition> with <from>, <to>, <read> and
// <transout>; JFLAP 8's own layout (<structure type="...">, state and
// transition sets) is refused. The initial state becomes state 1, the others follow in the
// file's order. Inputs are numbered in the order they first appear in the
// transitions; Moore outputs in the order of the states so numbered,
// Mealy outputs in the order of the transitions. A step reads one symbol
// and writes at most one: a transition reading nothing (λ) or several
// symbols, an output of several symbols, a blank or control character as a
// symbol (XML would not keep it), two transitions from a state on
// one symbol, a file without or with two initial states are refused with
// the state or transition at fault. An empty output (<transout/>,
// <output/>) is an undefined output; a missing transition is an undefined
// next state (the automaton then stays, where JFLAP would stop). A Moore
// transition's <transout>, written by JFLAP as the output of the state it
// enters, must be that output when it is given.
//
// Writing: states with id = number - 1 (state 1 initial) at their kept
// places, the others on a circle; one transition per defined next state (an
// output without a next state as a step staying in its state). Symbols and
// states keep their names; the others get free one-character names ("1",
// "2", ..., "a", ...). The transitions are ordered so that the symbols
// first appear in the order of their numbers, so that a file read and
// written reads back as the same automaton; an input or output no
// transition uses has no place in the format and is lost.
#pragma once

#include <string>
#include <string_view>

#include "files/file_extras.h"
#include "model/automaton.h"
#include "model/result.h"
#include "model/workspace.h"

namespace kviral {

struct JflapMachine {
  AnyAutomaton automaton;
  FileExtras extras;
};

// Errors name the state or transition at fault; their message is their
// detail.
Result<JflapMachine> readJflap(std::string_view text);

std::string jflapText(const MealyAutomaton& automaton, const FileExtras& extras = {});
std::string jflapText(const MooreAutomaton& automaton, const FileExtras& extras = {});

// What the user is told after loading: which number each symbol and state
// of the file became.
std::string jflapNote(const FileExtras& extras);

}  // namespace kviral
