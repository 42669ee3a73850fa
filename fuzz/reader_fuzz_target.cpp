#include "fuzz/reader_fuzz_target.h"

#include <string_view>

#include "files/automaton_file.h"
#include "model/text_to_number.h"

namespace kviral {
namespace {

std::string CheckTextToNumber(std::string_view Text) {
  const std::optional<std::int32_t> Number = TextToNumber(Text);
  if (!Number) return {};
  // Every number reads back from its decimal form.
  if (TextToNumber(std::to_string(*Number)) != Number) {
    return "TextToNumber does not read back " + std::to_string(*Number);
  }
  return {};
}

// Every value of a loaded automaton lies within its counts.
std::string CheckWithinCounts(const TMealyAutomaton& Automaton) {
  const int States = Automaton.GetStateCount();
  const int Outputs = Automaton.GetOutputCount();
  if (States < 1 || States > MaxTableSize) return "Mealy state count out of range";
  for (int Input = 1; Input <= Automaton.GetInputCount(); ++Input) {
    for (int State = 1; State <= States; ++State) {
      const TMealyCell Cell = Automaton.GetCells()[Input][State];
      if (Cell.Next > States || Cell.Output > Outputs) return "Mealy cell above the counts";
    }
  }
  return {};
}

std::string CheckWithinCounts(const TMooreAutomaton& Automaton) {
  const int States = Automaton.GetStateCount();
  if (States < 1 || States > MaxTableSize) return "Moore state count out of range";
  for (int State = 1; State <= States; ++State) {
    if (Automaton.GetOutputs()[State] > Automaton.GetOutputCount()) return "Moore mark too big";
    for (int Input = 1; Input <= Automaton.GetInputCount(); ++Input) {
      if (Automaton.GetTransitions()[Input][State] > States) return "Moore next state too big";
    }
  }
  return {};
}

std::string FileText(const TWorkspace& Workspace, TDirection Direction) {
  return Direction == TDirection::MealyToMoore ? MealyFileText(Workspace.Mealy)
                                               : MooreFileText(Workspace.Moore);
}

std::string CheckReader(std::string_view Text) {
  TWorkspace Workspace = TWorkspace::AtStart();
  TDirection Direction = TDirection::MealyToMoore;
  const std::optional<TFileError> Error = LoadAutomatonText(Text, Workspace, Direction);
  if (Error && Error->Message != InvalidNumericInputText)
    return "unexpected error " + Error->Message;

  std::string Broken = Direction == TDirection::MealyToMoore ? CheckWithinCounts(Workspace.Mealy)
                                                             : CheckWithinCounts(Workspace.Moore);
  if (!Broken.empty() || Error) return Broken;

  // What was loaded saves and loads again unchanged.
  const std::string Saved = FileText(Workspace, Direction);
  TWorkspace Again = TWorkspace::AtStart();
  TDirection AgainDirection = TDirection::MooreToMealy;
  if (LoadAutomatonText(Saved, Again, AgainDirection)) return "saved text does not load";
  if (AgainDirection != Direction || FileText(Again, AgainDirection) != Saved) {
    return "saved text loads differently";
  }
  return {};
}

}  // namespace

std::string CheckReaderInput(const std::uint8_t* Data, std::size_t Size) {
  if (Size > MaxFuzzInputSize) Size = MaxFuzzInputSize;
  const std::string_view Text(reinterpret_cast<const char*>(Data), Size);
  std::string Broken = CheckTextToNumber(Text);
  if (Broken.empty()) Broken = CheckReader(Text);
  return Broken;
}

}  // namespace kviral
