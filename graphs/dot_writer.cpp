/*
 * Builds Graphviz DOT text for Mealy and Moore automata by appending lines to one string. The dot
 * helpers each add one line ending in CR LF, using the shared prefixes and attribute texts below.
 * Each graphText writes the first line, then each state's node line followed by that state's
 * edges, then the closing line.
 */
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

// Holds a reference to the caller's string and appends each part to it in place, so that string
// must outlive the builder. Numbers are written in decimal.
class LineBuilder {
 public:
  explicit LineBuilder(std::string& text) : m_text(text) {}
  LineBuilder& operator<<(std::string_view part) {
    m_text += part;
    return *this;
  }
  LineBuilder& operator<<(int number) {
    m_text += std::to_string(number);
    return *this;
  }

 private:
  std::string& m_text;
};

}  // namespace

namespace dot {

std::string stateName(int state) {
  return std::string(StatePrefix) + std::to_string(state);
}

std::string inputName(int input) {
  return std::string(InputPrefix) + std::to_string(input);
}

std::string outputName(int output) {
  return std::string(OutputPrefix) + std::to_string(output);
}

void appendFirstLine(std::string& text) {
  text += FirstLine;
}

void appendLastLine(std::string& text) {
  text += LastLine;
}

std::string mooreMark(int mark) {
  // Mark 0 stands for undefined and shows as "--"; any other mark is an output name, so 3 gives
  // "w3".
  return mark == 0 ? std::string(UndefinedMooreMark) : outputName(mark);
}

void appendMealyNode(std::string& text, int state) {
  LineBuilder out(text);
  out << "  " << StatePrefix << state << " [shape=circle]";
  // Only state 1 is drawn in the initial state's colour.
  if (state == 1) out << " " << InitialStateColor;
  out << ";\r\n";
}

void appendMealyEdge(std::string& text, int from, int to, int input, int output) {
  LineBuilder out(text);
  out << "  " << StatePrefix << from << " -> " << StatePrefix << to << " ";
  // An output of 0 leaves out the head label, but the edge is still drawn with its input as the
  // tail label.
  if (output != 0) out << "[headlabel=" << OutputPrefix << output << "]";
  out << " [taillabel=" << InputPrefix << input << "] " << LabelFontColor << " " << MinLength << " "
      << LabelDistance << " " << LabelFontSize << ";\r\n";
}

void appendMooreNode(std::string& text, int state, std::string_view mark) {
  LineBuilder out(text);
  // The node label holds the state name and the mark on two lines, joined by the two characters
  // backslash and n. DOT reads these as a line break inside the quoted label.
  out << "  " << StatePrefix << state << " [shape=circle label=\"" << StatePrefix << state << "\\n"
      << mark << "\"]";
  if (state == 1) out << " " << InitialStateColor;
  out << ";\r\n";
}

void appendMooreEdge(std::string& text, int from, int to, int input, LabelPlace place) {
  LineBuilder out(text);
  out << "  " << StatePrefix << from << " -> " << StatePrefix << to << " ["
      << (place == LabelPlace::Centre ? "label=" : "taillabel=") << InputPrefix << input << "] "
      << FontColor;
  // Only a tail label gets a label distance; a centre label needs none.
  if (place == LabelPlace::Tail) out << " " << LabelDistance;
  out << ";\r\n";
}

void appendLabelledEdge(std::string& text, int from, int to, std::string_view label,
                        LabelPlace place, bool spaced) {
  LineBuilder out(text);
  out << "  " << StatePrefix << from << " -> " << StatePrefix << to << " ["
      << (place == LabelPlace::Centre ? "label=\"" : "taillabel=\"");
  // Each newline becomes backslash-n, and each quote or backslash gets a backslash in front. Every
  // other character is copied as it is, so a"b is written as a\"b. The direct append to text and
  // the builder's appends go to the same string, so the order is kept.
  for (const char c : label) {
    if (c == '\n') {
      out << "\\n";
    } else {
      if (c == '"' || c == '\\') out << "\\";
      text += c;
    }
  }
  out << "\"]";
  if (place == LabelPlace::Tail) out << " " << LabelDistance;
  if (spaced) out << " " << MinLength;
  out << ";\r\n";
}

}  // namespace dot

std::string graphText(const MealyAutomaton& automaton) {
  std::string text;
  dot::appendFirstLine(text);
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    dot::appendMealyNode(text, state);
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const MealyCell cell = automaton.cell(state, input);
      // A cell with neither a next state nor an output gives no edge. A cell with only an output
      // loops back: at state 4, a cell with next 0 and output 2 gives a4 -> a4 with headlabel w2.
      if (cell.next == 0 && cell.output == 0) continue;
      dot::appendMealyEdge(text, state, cell.next != 0 ? cell.next : state, input, cell.output);
    }
  }
  dot::appendLastLine(text);
  return text;
}

std::string graphText(const MooreAutomaton& automaton) {
  std::string text;
  dot::appendFirstLine(text);
  for (int state = 1; state <= automaton.stateCount(); ++state) {
    dot::appendMooreNode(text, state, dot::mooreMark(automaton.mark(state)));
    for (int input = 1; input <= automaton.inputCount(); ++input) {
      const int next = automaton.next(state, input);
      // A next state of 0 is an undefined transition and gives no edge.
      if (next != 0) dot::appendMooreEdge(text, state, next, input, dot::LabelPlace::Centre);
    }
  }
  dot::appendLastLine(text);
  return text;
}

std::string graphText(const Workspace& workspace, AutomatonId id) {
  // The workspace hands the lambda the automaton of that id's kind, and overload resolution then
  // picks the matching Mealy or Moore writer.
  return workspace.visit(id, [](const auto& automaton) { return graphText(automaton); });
}

}  // namespace kviral
