// What a file of another program says of an automaton besides its tables:
// the names of its symbols and states and where the states lie. The
// automaton numbers everything; these are kept beside it, so that saving in
// that format again gives the names and the places back.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "model/automata.h"

namespace kviral {

struct StatePlace {
  double x = 0;
  double y = 0;
  bool operator==(const StatePlace&) const = default;
};

struct FileExtras {
  // By number - 1; a number beyond a list has no name of the file.
  std::vector<std::string> inputs;
  std::vector<std::string> outputs;
  // Of the entered automaton of kind statesOf only: the others number their
  // states anew.
  std::optional<AutomatonKind> statesOf;
  std::vector<std::string> stateNames;
  std::vector<std::optional<StatePlace>> places;

  bool empty() const { return inputs.empty() && outputs.empty() && !statesOf; }
  bool operator==(const FileExtras&) const = default;
};

// The extras that hold for the automaton id: the symbols' names for all
// four (conversion and minimisation keep the symbols), the states' names
// and places for the entered automaton they were read with.
FileExtras extrasOf(const FileExtras& extras, AutomatonId id);

}  // namespace kviral
