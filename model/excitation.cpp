#include "model/excitation.h"

namespace kviral {

namespace {

constexpr std::pair<FlipFlop, std::string_view> FlipFlopNames[] = {
    {FlipFlop::D, "d"}, {FlipFlop::T, "t"}, {FlipFlop::JK, "jk"}, {FlipFlop::SR, "sr"}};

Trit tritOf(bool value) {
  return value ? Trit::One : Trit::Zero;
}

template <typename NextOf, typename OutputOf>
ExcitationTable tableOf(AutomatonKind kind, const AutomatonShape& shape,
                        const StateEncoding& encoding, const SynthesisOptions& options,
                        NextOf nextOf, OutputOf outputOf) {
  ExcitationTable table;
  table.kind = kind;
  table.counts = shape.counts();
  table.encoding = encoding;
  table.options = options;
  table.inputWidth = bitsFor(shape.inputCount());
  table.outputWidth = bitsFor(shape.outputCount());
  const int inputs = flipFlopInputCount(options.flipFlop);
  for (int state = 1; state <= shape.stateCount(); ++state) {
    for (int input = 1; input <= shape.inputCount(); ++input) {
      ExcitationRow row;
      row.state = state;
      row.input = input;
      row.present = encoding.code(state);
      row.nextState = nextOf(state, input);
      if (row.nextState != 0) {
        row.next = encoding.code(row.nextState);
      } else if (!options.dontCare) {
        row.next = row.present;
      }
      for (int bit = 0; bit < encoding.width; ++bit) {
        const bool present = ((row.present >> bit) & 1) != 0;
        std::optional<bool> next;
        if (row.next) next = ((*row.next >> bit) & 1) != 0;
        const auto excitation = excitationOf(options.flipFlop, present, next);
        for (int k = 0; k < inputs; ++k)
          row.excitation.push_back(excitation[static_cast<std::size_t>(k)]);
      }
      row.output = outputOf(state, input);
      table.rows.push_back(std::move(row));
    }
  }
  return table;
}

}  // namespace

std::optional<FlipFlop> flipFlopNamed(std::string_view name) {
  for (const auto& [flipFlop, text] : FlipFlopNames) {
    if (text == name) return flipFlop;
  }
  return std::nullopt;
}

std::string_view flipFlopName(FlipFlop flipFlop) {
  for (const auto& [each, text] : FlipFlopNames) {
    if (each == flipFlop) return text;
  }
  return {};
}

int flipFlopInputCount(FlipFlop flipFlop) {
  return flipFlop == FlipFlop::JK || flipFlop == FlipFlop::SR ? 2 : 1;
}

std::string_view flipFlopInputName(FlipFlop flipFlop, int input) {
  switch (flipFlop) {
    case FlipFlop::D:
      return "D";
    case FlipFlop::T:
      return "T";
    case FlipFlop::JK:
      return input == 0 ? "J" : "K";
    case FlipFlop::SR:
      return input == 0 ? "S" : "R";
  }
  return {};
}

std::array<Trit, 2> excitationOf(FlipFlop flipFlop, bool present, std::optional<bool> next) {
  if (!next) {
    return {Trit::DontCare, flipFlopInputCount(flipFlop) == 2 ? Trit::DontCare : Trit::Zero};
  }
  switch (flipFlop) {
    case FlipFlop::D:
      return {tritOf(*next), Trit::Zero};
    case FlipFlop::T:
      return {tritOf(present != *next), Trit::Zero};
    case FlipFlop::JK:
      // J matters only from 0, K only from 1.
      return present ? std::array{Trit::DontCare, tritOf(!*next)}
                     : std::array{tritOf(*next), Trit::DontCare};
    case FlipFlop::SR:
      // Holding a value leaves the other input free; S = R = 1 never.
      if (present == *next) {
        return present ? std::array{Trit::DontCare, Trit::Zero}
                       : std::array{Trit::Zero, Trit::DontCare};
      }
      return *next ? std::array{Trit::One, Trit::Zero} : std::array{Trit::Zero, Trit::One};
  }
  return {Trit::DontCare, Trit::DontCare};
}

std::optional<bool> flipFlopNext(FlipFlop flipFlop, bool present, bool a, bool b) {
  switch (flipFlop) {
    case FlipFlop::D:
      return a;
    case FlipFlop::T:
      return present != a;
    case FlipFlop::JK:
      return (a && !present) || (!b && present);
    case FlipFlop::SR:
      if (a && b) return std::nullopt;
      return a || (!b && present);
  }
  return std::nullopt;
}

ExcitationTable excitationTable(const MealyAutomaton& automaton, const StateEncoding& encoding,
                                const SynthesisOptions& options) {
  return tableOf(
      AutomatonKind::Mealy, automaton, encoding, options,
      [&](int state, int input) { return automaton.next(state, input); },
      [&](int state, int input) { return automaton.output(state, input); });
}

ExcitationTable excitationTable(const MooreAutomaton& automaton, const StateEncoding& encoding,
                                const SynthesisOptions& options) {
  ExcitationTable table = tableOf(
      AutomatonKind::Moore, automaton, encoding, options,
      [&](int state, int input) { return automaton.next(state, input); },
      [&](int state, int) { return automaton.mark(state); });
  for (int state = 1; state <= automaton.stateCount(); ++state)
    table.marks.push_back(automaton.mark(state));
  return table;
}

}  // namespace kviral
