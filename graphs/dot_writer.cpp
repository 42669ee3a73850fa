#include "graphs/dot_writer.h"

#include <string_view>

#include "files/text_file.h"

namespace kviral {
namespace {

// The texts both writers share.
constexpr std::string_view StatePrefix = "a";
constexpr std::string_view InputPrefix = "z";
constexpr std::string_view OutputPrefix = "w";
constexpr std::string_view InitialStateColor = "[color=\"blue\"]";
constexpr std::string_view LabelFontColor = "[labelfontcolor=\"red\"]";
constexpr std::string_view MinLength = "[minlen=2]";
constexpr std::string_view LabelDistance = "[labeldistance=2]";
constexpr std::string_view LabelFontSize = "[labelfontsize=12]";
constexpr std::string_view FontColor = "[fontcolor=\"red\"]";

constexpr std::string_view FirstLine = "digraph g{\r\n";
constexpr std::string_view LastLine = "}\r\n";
constexpr std::string_view UndefinedMooreMark = "--";

class TLineBuilder {
 public:
  TLineBuilder& operator<<(std::string_view Part) {
    Text += Part;
    return *this;
  }
  TLineBuilder& operator<<(int Number) {
    Text += std::to_string(Number);
    return *this;
  }
  std::string Take() { return std::move(Text); }

 private:
  std::string Text;
};

void AppendMealyNode(TLineBuilder& Out, int State) {
  Out << "  " << StatePrefix << State << " [shape=circle]";
  if (State == 1) Out << " " << InitialStateColor;
  Out << ";\r\n";
}

void AppendMealyEdge(TLineBuilder& Out, int From, int To, int Input, int Output) {
  Out << "  " << StatePrefix << From << " -> " << StatePrefix << To << " ";
  if (Output != 0) Out << "[headlabel=" << OutputPrefix << Output << "]";
  Out << " [taillabel=" << InputPrefix << Input << "] " << LabelFontColor << " " << MinLength << " "
      << LabelDistance << " " << LabelFontSize << ";\r\n";
}

void AppendMooreNode(TLineBuilder& Out, int State, int Mark) {
  Out << "  " << StatePrefix << State << " [shape=circle label=\"" << StatePrefix << State << "\\n";
  if (Mark != 0) {
    Out << OutputPrefix << Mark;
  } else {
    Out << UndefinedMooreMark;
  }
  Out << "\"]";
  if (State == 1) Out << " " << InitialStateColor;
  Out << ";\r\n";
}

void AppendMooreEdge(TLineBuilder& Out, int From, int To, int Input) {
  Out << "  " << StatePrefix << From << " -> " << StatePrefix << To << " [label=" << InputPrefix
      << Input << "] " << FontColor << ";\r\n";
}

}  // namespace

std::string MealyGraphText(const TMealyAutomaton& Automaton) {
  TLineBuilder Out;
  Out << FirstLine;
  const int States = Automaton.GetStateCount();
  const int Inputs = Automaton.GetInputCount();
  for (int State = 1; State <= States; ++State) {
    AppendMealyNode(Out, State);
    for (int Input = 1; Input <= Inputs; ++Input) {
      const auto S = static_cast<TNumber>(State);
      const auto I = static_cast<TNumber>(Input);
      const int Next = Automaton.NextState(S, I);
      const int Output = Automaton.Output(S, I);
      if (Next == 0 && Output == 0) continue;
      AppendMealyEdge(Out, State, Next != 0 ? Next : State, Input, Output);
    }
  }
  Out << LastLine;
  return Out.Take();
}

std::string MooreGraphText(const TMooreAutomaton& Automaton) {
  TLineBuilder Out;
  Out << FirstLine;
  const int States = Automaton.GetStateCount();
  const int Inputs = Automaton.GetInputCount();
  for (int State = 1; State <= States; ++State) {
    const auto S = static_cast<TNumber>(State);
    AppendMooreNode(Out, State, Automaton.Output(S, 0));
    for (int Input = 1; Input <= Inputs; ++Input) {
      const int Next = Automaton.NextState(S, static_cast<TNumber>(Input));
      if (Next != 0) AppendMooreEdge(Out, State, Next, Input);
    }
  }
  Out << LastLine;
  return Out.Take();
}

std::string GraphText(const TWorkspace& Workspace, TAutomatonId Id) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return MealyGraphText(Workspace.Mealy);
    case TAutomatonId::Moore:
      return MooreGraphText(Workspace.Moore);
    case TAutomatonId::MinMealy:
      return MealyGraphText(Workspace.MinMealy);
    case TAutomatonId::MinMoore:
      return MooreGraphText(Workspace.MinMoore);
  }
  return {};
}

std::optional<TFileError> WriteMealyGraph(const TMealyAutomaton& Automaton,
                                          const std::filesystem::path& Path) {
  return WriteTextFile(Path, MealyGraphText(Automaton));
}

std::optional<TFileError> WriteMooreGraph(const TMooreAutomaton& Automaton,
                                          const std::filesystem::path& Path) {
  return WriteTextFile(Path, MooreGraphText(Automaton));
}

std::optional<TFileError> WriteGraph(const TWorkspace& Workspace, TAutomatonId Id,
                                     const std::filesystem::path& Path) {
  return WriteTextFile(Path, GraphText(Workspace, Id));
}

}  // namespace kviral
