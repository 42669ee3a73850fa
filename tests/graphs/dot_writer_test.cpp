#include "graphs/dot_writer.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <vector>

#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::MakeMealy;
using test::MakeMoore;
using test::ReadBytes;
using test::TestData;
using test::TTestFolder;

// The graph examples: (a1,z1) -> a2/w1, (a1,z2) empty, (a2,z1) -/w2,
// (a2,z2) -> a1/-; and the Moore one with marks w1 and none.
TMealyAutomaton GraphExampleMealy() {
  return MakeMealy(2, {{{2, 1}, {0, 0}}, {{0, 2}, {1, 0}}});
}
TMooreAutomaton GraphExampleMoore() {
  return MakeMoore(1, {1, 0}, {{2, 0}, {2, 1}});
}

// The lines of a text that ends every line with CR LF.
std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::size_t Start = 0;
  while (Start < Text.size()) {
    const std::size_t End = Text.find("\r\n", Start);
    EXPECT_NE(End, std::string::npos) << "a line without CR LF";
    if (End == std::string::npos) break;
    Result.push_back(Text.substr(Start, End - Start));
    Start = End + 2;
  }
  return Result;
}

TEST(GraphText, WritesTheExamplesByteForByte) {
  EXPECT_EQ(MealyGraphText(GraphExampleMealy()), ReadBytes(TestData("graphs/mealy_graph.dot")));
  EXPECT_EQ(MooreGraphText(GraphExampleMoore()), ReadBytes(TestData("graphs/moore_graph.dot")));
}

TEST(GraphText, AnAutomatonWithoutStatesGivesTwoLines) {
  EXPECT_EQ(MealyGraphText(TMealyAutomaton()), "digraph g{\r\n}\r\n");
  EXPECT_EQ(MooreGraphText(TMooreAutomaton()), "digraph g{\r\n}\r\n");
}

TEST(GraphText, AStateWithoutCellsStillHasItsNodeAndOnlyState1IsBlue) {
  // State 1 has no edges, state 2 one edge without output.
  EXPECT_EQ(MealyGraphText(MakeMealy(1, {{{0, 0}}, {{1, 0}}})),
            "digraph g{\r\n"
            "  a1 [shape=circle] [color=\"blue\"];\r\n"
            "  a2 [shape=circle];\r\n"
            "  a2 -> a1  [taillabel=z1] [labelfontcolor=\"red\"] [minlen=2] [labeldistance=2] "
            "[labelfontsize=12];\r\n"
            "}\r\n");
  EXPECT_EQ(MooreGraphText(MakeMoore(3, {0, 3}, {{0}, {0}})),
            "digraph g{\r\n"
            "  a1 [shape=circle label=\"a1\\n--\"] [color=\"blue\"];\r\n"
            "  a2 [shape=circle label=\"a2\\nw3\"];\r\n"
            "}\r\n");
}

TEST(GraphText, AMealyCellWithOnlyAnOutputLoopsBack) {
  const std::vector<std::string> Graph = Lines(MealyGraphText(MakeMealy(3, {{{0, 3}}})));
  ASSERT_EQ(Graph.size(), 4u);
  EXPECT_EQ(Graph[2],
            "  a1 -> a1 [headlabel=w3] [taillabel=z1] [labelfontcolor=\"red\"] [minlen=2] "
            "[labeldistance=2] [labelfontsize=12];");
}

// With 33 states and 33 inputs every line has one of the forms, the largest
// names are a33, z33 and w33, and each node's edges follow it directly.
TEST(GraphText, FullMealyAutomatonOf33By33) {
  TMealyAutomaton Automaton;
  TNumber States = 33, Inputs = 33, Outputs = 33;
  ASSERT_EQ(Automaton.SetSize(States, Inputs, Outputs), 0);
  for (int State = 1; State <= 33; ++State) {
    for (int Input = 1; Input <= 33; ++Input) {
      // Every cell defined: the next state, and the output on odd inputs.
      Automaton.SetCell(State, Input, (State + Input) % 33 + 1, Input % 2 == 1 ? Input : 0);
    }
  }
  const std::vector<std::string> Graph = Lines(MealyGraphText(Automaton));
  ASSERT_EQ(Graph.size(), 1u + 33u + 33u * 33u + 1u);
  EXPECT_EQ(Graph.front(), "digraph g{");
  EXPECT_EQ(Graph.back(), "}");

  const std::regex Node(R"(  a([0-9]+) \[shape=circle\]( \[color="blue"\])?;)");
  const std::regex Edge(
      R"(  a([0-9]+) -> a([0-9]+) (\[headlabel=w([0-9]+)\])? \[taillabel=z([0-9]+)\] )"
      R"(\[labelfontcolor="red"\] \[minlen=2\] \[labeldistance=2\] \[labelfontsize=12\];)");
  int CurrentNode = 0, NextInput = 1, BlueNodes = 0;
  for (std::size_t Line = 1; Line + 1 < Graph.size(); ++Line) {
    std::smatch Match;
    if (std::regex_match(Graph[Line], Match, Node)) {
      EXPECT_EQ(NextInput, CurrentNode == 0 ? 1 : 34) << "edges missing before " << Graph[Line];
      CurrentNode = std::stoi(Match[1]);
      NextInput = 1;
      BlueNodes += Match[2].matched ? 1 : 0;
      EXPECT_EQ(Match[2].matched, CurrentNode == 1);
    } else if (std::regex_match(Graph[Line], Match, Edge)) {
      EXPECT_EQ(std::stoi(Match[1]), CurrentNode);
      EXPECT_EQ(std::stoi(Match[2]), (CurrentNode + NextInput) % 33 + 1);
      EXPECT_EQ(std::stoi(Match[5]), NextInput);
      EXPECT_EQ(Match[4].matched, NextInput % 2 == 1);
      if (Match[4].matched) {
        EXPECT_EQ(std::stoi(Match[4]), NextInput);
      }
      ++NextInput;
    } else {
      ADD_FAILURE() << "unexpected line " << Graph[Line];
    }
  }
  EXPECT_EQ(CurrentNode, 33);
  EXPECT_EQ(BlueNodes, 1);
  EXPECT_NE(std::find(Graph.begin(), Graph.end(),
                      "  a33 -> a1 [headlabel=w33] [taillabel=z33] [labelfontcolor=\"red\"] "
                      "[minlen=2] [labeldistance=2] [labelfontsize=12];"),
            Graph.end());
}

TEST(GraphText, Moore33StatesShowTheLargestNames) {
  TMooreAutomaton Automaton;
  TNumber States = 33, Inputs = 33, Outputs = 33;
  ASSERT_EQ(Automaton.SetSize(States, Inputs, Outputs), 0);
  Automaton.SetStateOutput(33, 33);
  Automaton.SetNextState(33, 33, 33);
  const std::vector<std::string> Graph = Lines(MooreGraphText(Automaton));
  ASSERT_EQ(Graph.size(), 1u + 33u + 1u + 1u);
  EXPECT_EQ(Graph[33], "  a33 [shape=circle label=\"a33\\nw33\"];");
  EXPECT_EQ(Graph[34], "  a33 -> a33 [label=z33] [fontcolor=\"red\"];");
}

TEST(GraphText, TheWorkspaceAutomatonOfEachId) {
  TWorkspace Workspace = TWorkspace::AtStart();
  Workspace.Mealy = GraphExampleMealy();
  Workspace.Moore = GraphExampleMoore();
  Workspace.MinMealy = MakeMealy(1, {{{1, 1}}});
  Workspace.MinMoore = MakeMoore(1, {1}, {{1}});
  EXPECT_EQ(GraphText(Workspace, TAutomatonId::Mealy), MealyGraphText(Workspace.Mealy));
  EXPECT_EQ(GraphText(Workspace, TAutomatonId::Moore), MooreGraphText(Workspace.Moore));
  EXPECT_EQ(GraphText(Workspace, TAutomatonId::MinMealy), MealyGraphText(Workspace.MinMealy));
  EXPECT_EQ(GraphText(Workspace, TAutomatonId::MinMoore), MooreGraphText(Workspace.MinMoore));
}

TEST(WriteGraph, TruncatesAndReportsFailures) {
  TTestFolder Folder;
  ASSERT_EQ(WriteMealyGraph(GraphExampleMealy(), Folder / "temp.dot"), std::nullopt);
  ASSERT_EQ(WriteMooreGraph(TMooreAutomaton(), Folder / "temp.dot"), std::nullopt);
  EXPECT_EQ(ReadBytes(Folder / "temp.dot"), "digraph g{\r\n}\r\n");

  EXPECT_EQ(WriteMealyGraph(GraphExampleMealy(), Folder / "missing/temp.dot"),
            TFileError{"No such file or directory"});
  EXPECT_EQ(WriteMooreGraph(GraphExampleMoore(), *Folder), TFileError{"Is a directory"});
}

}  // namespace
}  // namespace kviral
