// The layout choice: the size counted in the writers' descriptions, and the
// options each size gets. Small graphs keep dot's default layout exactly.
#include "graphs/layout_policy.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "graphs/dot_writer.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;
using test::MealyRows;
using test::randomMealy;
using test::randomMoore;
using Options = std::vector<std::string>;

TEST(GraphSize, CountsStatesAndEdgesOfBothKinds) {
  std::mt19937 rng(10);
  for (int round = 0; round < 20; ++round) {
    const int states = test::uniform(rng, 1, MaxTableSize);
    const int inputs = test::uniform(rng, 1, MaxTableSize);
    const MealyAutomaton mealy = randomMealy(rng, states, inputs, 4, 0.2);
    int mealyEdges = 0;
    for (int s = 1; s <= states; ++s)
      for (int i = 1; i <= inputs; ++i)
        if (mealy.next(s, i) != 0 || mealy.output(s, i) != 0) ++mealyEdges;
    const GraphSize mealySize = graphSizeOf(graphText(mealy));
    EXPECT_EQ(mealySize.nodes, states);
    EXPECT_EQ(mealySize.edges, mealyEdges);

    const MooreAutomaton moore = randomMoore(rng, states, inputs, 4, 0.2);
    int mooreEdges = 0;
    for (int s = 1; s <= states; ++s)
      for (int i = 1; i <= inputs; ++i)
        if (moore.next(s, i) != 0) ++mooreEdges;
    const GraphSize mooreSize = graphSizeOf(graphText(moore));
    EXPECT_EQ(mooreSize.nodes, states);
    EXPECT_EQ(mooreSize.edges, mooreEdges);
  }
  EXPECT_EQ(graphSizeOf("").edges, 0);
  EXPECT_EQ(graphSizeOf("digraph g{\r\n}\r\n").nodes, 0);
}

// A full table of states x inputs: one edge per cell.
GraphSize fullTable(int states, int inputs) {
  MealyRows rows(states, std::vector<MealyCell>(inputs, MealyCell{1, 1}));
  return graphSizeOf(graphText(makeMealy(1, rows)));
}

TEST(LayoutOptions, SmallGraphsGetTheDefaultLayout) {
  // The worked examples, the 10 x 4 benchmark graph, a 33-state ring and
  // everything up to the bound.
  EXPECT_EQ(layoutOptions(fullTable(3, 2)), Options());
  EXPECT_EQ(layoutOptions(fullTable(10, 4)), Options());
  EXPECT_EQ(layoutOptions(fullTable(33, 2)), Options());
  EXPECT_EQ(layoutOptions({MaxTableSize, DefaultLayoutMaxEdges}), Options());
  EXPECT_EQ(layoutOptions(graphSizeOf(graphText(makeMoore(1, {1}, {{1}})))), Options());
  EXPECT_EQ(layoutOptions({}), Options());
}

TEST(LayoutOptions, LargerGraphsGetLimitsThatGrowWithThem) {
  const Options bounded = {"-Gnslimit=1", "-Gnslimit1=1"};
  const Options fewerCrossingPasses = {"-Gnslimit=1", "-Gnslimit1=1", "-Gmclimit=0.1"};
  const Options straight = {"-Gnslimit=1", "-Gnslimit1=1", "-Gmclimit=0.1", "-Gsplines=line"};
  EXPECT_EQ(layoutOptions({33, DefaultLayoutMaxEdges + 1}), bounded);
  EXPECT_EQ(layoutOptions(fullTable(33, 6)), bounded);  // the dense 198 edges
  EXPECT_EQ(layoutOptions({33, FullCrossingMaxEdges}), bounded);
  EXPECT_EQ(layoutOptions({33, FullCrossingMaxEdges + 1}), fewerCrossingPasses);
  EXPECT_EQ(layoutOptions({33, RoutedEdgesMaxEdges}), fewerCrossingPasses);
  EXPECT_EQ(layoutOptions(fullTable(33, 33)), straight);
  // The edges count, not the states: few states with many edges are large.
  EXPECT_EQ(layoutOptions({2, RoutedEdgesMaxEdges + 1}), straight);
}

TEST(LayoutOptions, ManyStatesWithManyEdgesAreLaidOutByForce) {
  const Options byForce = {"-Ksfdp", "-Goverlap=prism", "-Gsplines=line"};
  EXPECT_EQ(layoutOptions(fullTable(RankedLayoutMaxNodes + 1, 4)), byForce);
  EXPECT_EQ(layoutOptions(fullTable(MaxTableSize, 2)), byForce);
  EXPECT_EQ(layoutOptions({MaxTableSize, MaxTableSize * MaxTableSize}), byForce);
  // Below either bound the layout stays ranked.
  EXPECT_EQ(layoutOptions(fullTable(RankedLayoutMaxNodes, 6)).front(), "-Gnslimit=1");
  EXPECT_EQ(layoutOptions({MaxTableSize, DefaultLayoutMaxEdges}), Options());
}

TEST(LayoutOptions, ForceLayoutIsWhereTheOptionsChooseSfdp) {
  for (const GraphSize size :
       {GraphSize{RankedLayoutMaxNodes + 1, DefaultLayoutMaxEdges + 1},
        GraphSize{RankedLayoutMaxNodes, DefaultLayoutMaxEdges + 1},
        GraphSize{RankedLayoutMaxNodes + 1, DefaultLayoutMaxEdges},
        GraphSize{MaxTableSize, MaxTableSize * MaxTableSize}, GraphSize{1, 0}}) {
    const Options options = layoutOptions(size);
    EXPECT_EQ(forceLayout(size), !options.empty() && options.front() == "-Ksfdp")
        << size.nodes << " nodes, " << size.edges << " edges";
  }
  EXPECT_TRUE(forceLayout({RankedLayoutMaxNodes + 1, DefaultLayoutMaxEdges + 1}));
  EXPECT_FALSE(forceLayout({RankedLayoutMaxNodes, MaxTableSize * MaxTableSize}));
}

// Labels leave the middle of the edges exactly where dot's layout is
// limited, ranked or by force.
TEST(LayoutOptions, LabelsGoToTheTailsWhereTheLayoutIsLimited) {
  for (const GraphSize size : {GraphSize{RankedLayoutMaxNodes + 1, DefaultLayoutMaxEdges + 1},
                               GraphSize{RankedLayoutMaxNodes, DefaultLayoutMaxEdges + 1},
                               GraphSize{MaxTableSize, DefaultLayoutMaxEdges}, GraphSize{1, 0}})
    EXPECT_EQ(labelsAtTails(size), !layoutOptions(size).empty())
        << size.nodes << " nodes, " << size.edges << " edges";
}

}  // namespace
}  // namespace kviral
