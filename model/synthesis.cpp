#include "model/synthesis.h"

#include "translation/translation.h"

namespace kviral {

namespace {

void addPoint(BooleanFunction& function, std::uint64_t point, Trit value) {
  if (value == Trit::One) function.on.push_back(point);
  if (value == Trit::Zero) function.off.push_back(point);
}

Equation equationOf(std::string name, BooleanFunction function, bool ofStateOnly) {
  Cover cover = minimize(function);
  return {std::move(name), std::move(function), std::move(cover), ofStateOnly};
}

Trit outputBit(int output, int bit) {
  if (output == 0) return Trit::DontCare;
  return (((output - 1) >> bit) & 1) != 0 ? Trit::One : Trit::Zero;
}

}  // namespace

int Synthesis::products() const {
  int count = 0;
  for (const auto* list : {&stateEquations, &outputEquations}) {
    for (const Equation& equation : *list) count += equation.cover.products();
  }
  return count;
}

int Synthesis::literals() const {
  int count = 0;
  for (const auto* list : {&stateEquations, &outputEquations}) {
    for (const Equation& equation : *list) count += equation.cover.literals();
  }
  return count;
}

bool Synthesis::isExact() const {
  for (const auto* list : {&stateEquations, &outputEquations}) {
    for (const Equation& equation : *list) {
      if (!equation.cover.exact) return false;
    }
  }
  return true;
}

SignalBit signalBitOf(int variable, int inputWidth, bool ofStateOnly) {
  if (ofStateOnly) return {'q', variable};
  return variable < inputWidth ? SignalBit{'x', variable} : SignalBit{'q', variable - inputWidth};
}

std::string variableName(int variable, int inputWidth, bool ofStateOnly) {
  const SignalBit bit = signalBitOf(variable, inputWidth, ofStateOnly);
  return bit.letter + std::to_string(bit.index);
}

Result<Synthesis> synthesize(ExcitationTable table) {
  const int width = table.encoding.width;
  const int variables = width + table.inputWidth;
  if (variables > 64) {
    return Error{tr("кодам состояний и входа вместе нужно %1 бит, а уравнения берут не больше 64",
                    {std::to_string(variables)}),
                 {}};
  }
  Synthesis synthesis;
  const int inputs = flipFlopInputCount(table.options.flipFlop);
  const auto pointOf = [&](const ExcitationRow& row) {
    return (row.present << table.inputWidth) | static_cast<std::uint64_t>(row.input - 1);
  };
  for (int bit = 0; bit < width; ++bit) {
    for (int k = 0; k < inputs; ++k) {
      BooleanFunction function{variables, {}, {}};
      for (const ExcitationRow& row : table.rows)
        addPoint(function, pointOf(row),
                 row.excitation[static_cast<std::size_t>(bit) * static_cast<std::size_t>(inputs) +
                                static_cast<std::size_t>(k)]);
      synthesis.stateEquations.push_back(equationOf(
          std::string(flipFlopInputName(table.options.flipFlop, k)) + std::to_string(bit),
          std::move(function), false));
    }
  }
  const bool moore = table.kind == AutomatonKind::Moore;
  for (int bit = 0; bit < table.outputWidth; ++bit) {
    BooleanFunction function{moore ? width : variables, {}, {}};
    if (moore) {
      for (int state = 1; state <= table.counts.states; ++state)
        addPoint(function, table.encoding.code(state),
                 outputBit(table.marks[static_cast<std::size_t>(state - 1)], bit));
    } else {
      for (const ExcitationRow& row : table.rows)
        addPoint(function, pointOf(row), outputBit(row.output, bit));
    }
    synthesis.outputEquations.push_back(
        equationOf("y" + std::to_string(bit), std::move(function), moore));
  }
  synthesis.table = std::move(table);
  return synthesis;
}

}  // namespace kviral
