/*
 * Checks the Graphviz DOT text written for Mealy and Moore automata. It compares the two examples
 * byte for byte with stored files and tests the smallest cases. It also checks a full 33-by-33
 * Mealy table line by line with regular expressions, the largest Moore size, and the choice of
 * automaton from a workspace. Every expected line ends in CR LF, and the helper lines splits on it
 * so single lines can be compared.
 */
#include "graphs/dot_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;
using test::readBytes;
using test::testData;

// The graph examples: (a1,z1) -> a2/w1, (a1,z2) empty, (a2,z1) -/w2,
// (a2,z2) -> a1/-; and the Moore one with marks w1 and none.
MealyAutomaton graphExampleMealy() {
  // Each state's row holds one pair per input, the next state and the output, with 0 meaning none,
  // so {0, 0} is the empty cell of a1 under z2.
  return makeMealy(2, {{{2, 1}, {0, 0}}, {{0, 2}, {1, 0}}});
}
MooreAutomaton graphExampleMoore() {
  return makeMoore(1, {1, 0}, {{2, 0}, {2, 1}});
}

// The lines of a text that ends every line with CR LF.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    // A text whose last line lacks CR LF fails the test, and the loop stops rather than taking the
    // rest as a line.
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    if (end == std::string::npos) break;
    result.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return result;
}

TEST(GraphText, WritesTheExamplesByteForByte) {
  EXPECT_EQ(graphText(graphExampleMealy()), readBytes(testData("graphs/mealy_graph.dot")));
  EXPECT_EQ(graphText(graphExampleMoore()), readBytes(testData("graphs/moore_graph.dot")));
}

TEST(GraphText, AnAutomatonWithoutStatesGivesTwoLines) {
  // With no states, only the opening and closing lines are written.
  EXPECT_EQ(graphText(MealyAutomaton()), "digraph g{\r\n}\r\n");
  EXPECT_EQ(graphText(MooreAutomaton()), "digraph g{\r\n}\r\n");
}

TEST(GraphText, AStateWithoutCellsStillHasItsNodeAndOnlyState1IsBlue) {
  // State 1 has no edges, state 2 one edge without output.
  EXPECT_EQ(graphText(makeMealy(1, {{{0, 0}}, {{1, 0}}})),
            "digraph g{\r\n"
            "  a1 [shape=circle] [color=\"blue\"];\r\n"
            "  a2 [shape=circle];\r\n"
            "  a2 -> a1  [taillabel=z1] [labelfontcolor=\"red\"] [minlen=2] [labeldistance=2] "
            "[labelfontsize=12];\r\n"
            "}\r\n");
  // A Moore node carries its mark in its label, with -- for mark 0.
  EXPECT_EQ(graphText(makeMoore(3, {0, 3}, {{0}, {0}})),
            "digraph g{\r\n"
            "  a1 [shape=circle label=\"a1\\n--\"] [color=\"blue\"];\r\n"
            "  a2 [shape=circle label=\"a2\\nw3\"];\r\n"
            "}\r\n");
}

TEST(GraphText, AMealyCellWithOnlyAnOutputLoopsBack) {
  const std::vector<std::string> graph = lines(graphText(makeMealy(3, {{{0, 3}}})));
  // The opening line, one node, one edge and the closing line.
  ASSERT_EQ(graph.size(), 4u);
  EXPECT_EQ(graph[2],
            "  a1 -> a1 [headlabel=w3] [taillabel=z1] [labelfontcolor=\"red\"] [minlen=2] "
            "[labeldistance=2] [labelfontsize=12];");
}

// With 33 states and 33 inputs every line has one of the forms, the largest
// names are a33, z33 and w33, and each node's edges follow it directly.
TEST(GraphText, FullMealyAutomatonOf33By33) {
  MealyAutomaton automaton;
  ASSERT_TRUE(automaton.resize({33, 33, 33}));
  for (int state = 1; state <= 33; ++state) {
    for (int input = 1; input <= 33; ++input) {
      // Every cell defined: the next state, and the output on odd inputs.
      ASSERT_TRUE(
          automaton.setCell(state, input, (state + input) % 33 + 1, input % 2 == 1 ? input : 0));
    }
  }
  const std::vector<std::string> graph = lines(graphText(automaton));
  // One opening line, 33 node lines, one edge line per cell and the closing line.
  ASSERT_EQ(graph.size(), 1u + 33u + 33u * 33u + 1u);
  EXPECT_EQ(graph.front(), "digraph g{");
  EXPECT_EQ(graph.back(), "}");

  const std::regex node(R"(  a([0-9]+) \[shape=circle\]( \[color="blue"\])?;)");
  const std::regex edge(
      R"(  a([0-9]+) -> a([0-9]+) (\[headlabel=w([0-9]+)\])? \[taillabel=z([0-9]+)\] )"
      R"(\[labelfontcolor="red"\] \[minlen=2\] \[labeldistance=2\] \[labelfontsize=12\];)");
  // currentNode is 0 until the first node line; nextInput is the input of the next edge expected
  // for the current node.
  int currentNode = 0, nextInput = 1, blueNodes = 0;
  for (std::size_t line = 1; line + 1 < graph.size(); ++line) {
    std::smatch match;
    if (std::regex_match(graph[line], match, node)) {
      // A new node may start only after all 33 edges of the previous one, so nextInput is then 34,
      // or 1 before the first node.
      EXPECT_EQ(nextInput, currentNode == 0 ? 1 : 34) << "edges missing before " << graph[line];
      currentNode = std::stoi(match[1]);
      nextInput = 1;
      blueNodes += match[2].matched ? 1 : 0;
      EXPECT_EQ(match[2].matched, currentNode == 1);
    } else if (std::regex_match(graph[line], match, edge)) {
      EXPECT_EQ(std::stoi(match[1]), currentNode);
      // The target follows the filling rule: for example, state 33 under input 33 gives 66 % 33 +
      // 1 = 1, the exact line searched for at the end.
      EXPECT_EQ(std::stoi(match[2]), (currentNode + nextInput) % 33 + 1);
      EXPECT_EQ(std::stoi(match[5]), nextInput);
      // Group 4 is the output number and matches only when the headlabel is present, which must
      // happen exactly on odd inputs.
      EXPECT_EQ(match[4].matched, nextInput % 2 == 1);
      if (match[4].matched) {
        EXPECT_EQ(std::stoi(match[4]), nextInput);
      }
      ++nextInput;
    } else {
      ADD_FAILURE() << "unexpected line " << graph[line];
    }
  }
  EXPECT_EQ(currentNode, 33);
  EXPECT_EQ(blueNodes, 1);
  EXPECT_NE(std::find(graph.begin(), graph.end(),
                      "  a33 -> a1 [headlabel=w33] [taillabel=z33] [labelfontcolor=\"red\"] "
                      "[minlen=2] [labeldistance=2] [labelfontsize=12];"),
            graph.end());
}

TEST(GraphText, MooreOfTheLargestSizeShowsTheLargestNames) {
  MooreAutomaton automaton;
  ASSERT_TRUE(automaton.resize({MaxTableSize, MaxTableSize, MaxTableSize}));
  ASSERT_TRUE(automaton.setMark(255, 255));
  ASSERT_TRUE(automaton.setNext(255, 255, 255));
  const std::vector<std::string> graph = lines(graphText(automaton));
  // The opening line, 255 nodes, the single edge and the closing line, so the edge of a255
  // directly follows its node at index 256.
  ASSERT_EQ(graph.size(), 1u + 255u + 1u + 1u);
  EXPECT_EQ(graph[255], "  a255 [shape=circle label=\"a255\\nw255\"];");
  // Moore edges put the input in label with fontcolor, not in taillabel as Mealy edges do.
  EXPECT_EQ(graph[256], "  a255 -> a255 [label=z255] [fontcolor=\"red\"];");
}

TEST(GraphText, TheWorkspaceAutomatonOfEachId) {
  Workspace workspace = Workspace::atStart();
  workspace.mealy = graphExampleMealy();
  workspace.moore = graphExampleMoore();
  workspace.minMealy = makeMealy(1, {{{1, 1}}});
  workspace.minMoore = makeMoore(1, {1}, {{1}});
  // graphText of a workspace gives the same text as graphText of the automaton chosen by the id.
  EXPECT_EQ(graphText(workspace, AutomatonId::Mealy), graphText(workspace.mealy));
  EXPECT_EQ(graphText(workspace, AutomatonId::Moore), graphText(workspace.moore));
  EXPECT_EQ(graphText(workspace, AutomatonId::MinMealy), graphText(workspace.minMealy));
  EXPECT_EQ(graphText(workspace, AutomatonId::MinMoore), graphText(workspace.minMoore));
}

}  // namespace
}  // namespace kviral
