// What the graph says on hovering a state or an edge, and the names the
// search box takes.
#include "graphs/graph_hints.h"

#include <gtest/gtest.h>

#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::makeMealy;
using test::makeMoore;

TEST(GraphHints, MealyEdgeListsItsCellsStateNothing) {
  // State 1: z1 -> 2/w1, z2 -> 2/w2, z3 -> 2 without an output.
  const GraphModel model = graphModel(
      makeMealy(2, {{{2, 1}, {2, 2}, {2, 0}}, {{1, 1}, {0, 0}, {0, 0}}}), LabelStyle::Merged);
  ASSERT_EQ(model.edges.size(), 2u);
  EXPECT_EQ(edgeHint(model, 0), "a1 → a2\nz1/w1\nz2/w2\nz3/-");
  EXPECT_EQ(edgeHint(model, 1), "a2 → a1\nz1/w1");
  EXPECT_EQ(stateHint(model, 1), "a2");
  for (const int outside : {-1, 2}) {
    EXPECT_EQ(edgeHint(model, outside), "");
    EXPECT_EQ(stateHint(model, outside), "");
  }
}

TEST(GraphHints, MooreEdgeGivesTheMarkOfItsHead) {
  const GraphModel model = graphModel(makeMoore(3, {2, 0}, {{2, 2}, {1, 0}}), LabelStyle::Merged);
  ASSERT_EQ(model.edges.size(), 2u);
  EXPECT_EQ(edgeHint(model, 0), "a1 → a2\nz1/--\nz2/--");
  EXPECT_EQ(edgeHint(model, 1), "a2 → a1\nz1/w2");
  EXPECT_EQ(stateHint(model, 0), "a1 / w2");
}

TEST(GraphHints, StateNamesTheSearchTakes) {
  const struct {
    const char* text;
    std::optional<int> state;
  } cases[] = {
      {"a12", 12},
      {"A12", 12},
      {"12", 12},
      {"  7\t", 7},
      {"а3", 3},
      {"А3", 3},
      {"a", std::nullopt},
      {"", std::nullopt},
      {"a0", std::nullopt},
      {"a-1", std::nullopt},
      {"z1", std::nullopt},
      {"a1b", std::nullopt},
      {"a 1", std::nullopt},
      {"99999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(stateNumberOf(c.text), c.state) << c.text;
}

}  // namespace
}  // namespace kviral
