#include "graphs/dot_writer.h"

#include <string_view>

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

class LineBuilder {
 public:
  LineBuilder& operator<<(std::string_view part) {
    m_text += part;
    return *this;
  }
  LineBuilder& operator<<(int number) {
    m_text += std::to_string(number);
    return *this;
  }
  std::string take() { return std::move(m_text); }

 private:
  std::string m_text;
};

void appendMealyNode(LineBuilder& out, int state) {
  out << "  " << StatePrefix << state << " [shape=circle]";
  if (state == 1) out << " " << InitialStateColor;
  out << ";\r\n";
}

void appendMealyEdge(LineBuilder& out, int from, int to, int input, int output) {
  out << "  " << StatePrefix << from << " -> " << StatePrefix << to << " ";
  if (output != 0) out << "[headlabel=" << OutputPrefix << output << "]";
  out << " [taillabel=" << InputPrefix << input << "] " << LabelFontColor << " " << MinLength << " "
      << LabelDistance << " " << LabelFontSize << ";\r\n";
}

void appendMooreNode(LineBuilder& out, int state, int mark) {
  out << "  " << StatePrefix << state << " [shape=circle label=\"" << StatePrefix << state << "\\n";
  if (mark != 0) {
    out << OutputPrefix << mark;
  } else {
    out << UndefinedMooreMark;
  }
  out << "\"]";
  if (state == 1) out << " " << InitialStateColor;
  out << ";\r\n";
}

void appendMooreEdge(LineBuilder& out, int from, int to, int input) {
  out << "  " << StatePrefix << from << " -> " << StatePrefix << to << " [label=" << InputPrefix
      << input << "] " << FontColor << ";\r\n";
}

}  // namespace

std::string graphText(const MealyAutomaton& automaton) {
  LineBuilder out;
  out << FirstLine;
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    appendMealyNode(out, state);
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const MealyCell cell = automaton.cell(state, input);
      if (cell.next == 0 && cell.output == 0) continue;
      appendMealyEdge(out, state, cell.next != 0 ? cell.next : state, input, cell.output);
    }
  }
  out << LastLine;
  return out.take();
}

std::string graphText(const MooreAutomaton& automaton) {
  LineBuilder out;
  out << FirstLine;
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    appendMooreNode(out, state, automaton.mark(state));
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const int next = automaton.next(state, input);
      if (next != 0) appendMooreEdge(out, state, next, input);
    }
  }
  out << LastLine;
  return out.take();
}

std::string graphText(const Workspace& workspace, AutomatonId id) {
  return workspace.visit(id, [](const auto& automaton) { return graphText(automaton); });
}

}  // namespace kviral
