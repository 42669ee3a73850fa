#include "report/synthesis_report.h"

#include <gtest/gtest.h>

#include "report/hdl.h"
#include "report/karnaugh_map.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

Synthesis exampleSynthesis(FlipFlop flipFlop) {
  // 3 states, 2 inputs, 3 outputs; state 2 has no transition on input 2.
  const MealyAutomaton mealy =
      test::makeMealy(3, {{{2, 1}, {3, 2}}, {{1, 3}, {0, 0}}, {{3, 1}, {1, 2}}});
  return *synthesize(
      excitationTable(mealy, *builtInEncoding(EncodingKind::Binary, 3), {flipFlop, false}));
}

TEST(SynthesisReport, EquationTextIsTheTextbookForm) {
  const struct {
    std::vector<Cube> cubes;
    bool stateOnly;
    const char* text;
  } cases[] = {
      {{}, false, "0"},
      {{Cube{}}, false, "1"},
      {{{0b001, 0b000}, {0b100, 0b100}}, false, "x0' + q1"},
      {{{0b111, 0b101}}, false, "q1·q0'·x0"},
      {{{0b11, 0b01}}, true, "q1'·q0"},
  };
  for (const auto& c : cases) {
    Equation equation{"D0", {3, {}, {}}, {c.cubes, true}, c.stateOnly};
    if (c.stateOnly) equation.function.variables = 2;
    EXPECT_EQ(equationText(equation, 1), c.text);
  }
}

TEST(SynthesisReport, ExcitationTableHasARowPerCellAndAColumnPerFlipFlopInput) {
  const Synthesis synthesis = exampleSynthesis(FlipFlop::JK);
  const TextTable table = excitationRowsTable(synthesis);
  ASSERT_EQ(table.rows.size(), 7u);
  const std::vector<std::string> header{"Состояние", "Вход", "q",  "x",  "Переход", "q'",
                                        "J1",        "K1",   "J0", "K0", "y"};
  EXPECT_EQ(table.rows[0], header);
  // State 1 (00) on input 2 goes to 3 (10) with output 2 (01).
  EXPECT_EQ(table.rows[2],
            (std::vector<std::string>{"1", "2", "00", "1", "3", "10", "1", "-", "0", "-", "01"}));
  // The undefined cell stays in 01 and leaves y free.
  EXPECT_EQ(table.rows[4],
            (std::vector<std::string>{"2", "2", "01", "1", "-", "01", "0", "-", "-", "0", "--"}));
}

TEST(SynthesisReport, EquationsTableCountsWhatTheCoversHold) {
  const Synthesis synthesis = exampleSynthesis(FlipFlop::D);
  const TextTable table = equationsTable(synthesis);
  ASSERT_EQ(table.rows.size(), 1u + 2u + 2u);
  int literals = 0;
  for (std::size_t row = 1; row < table.rows.size(); ++row)
    literals += std::stoi(table.rows[row][3]);
  EXPECT_EQ(literals, synthesis.literals());
  EXPECT_EQ(table.rows[1][0], "D0");
  EXPECT_EQ(table.rows[4][0], "y1");
}

// Every cell of a map sits where its Gray-coded row and column put it, shows
// the function's value there, and carries a letter exactly when a chosen
// product holds it; 1-cells always have one.
TEST(SynthesisReport, KarnaughMapsPlaceEveryPointAndMarkItsProducts) {
  for (int variables = 1; variables <= MaxMapVariables; ++variables) {
    BooleanFunction function{variables, {}, {}};
    for (std::uint64_t point = 0; point < (std::uint64_t{1} << variables); ++point) {
      if (point % 3 == 0) function.on.push_back(point);
      if (point % 3 == 1) function.off.push_back(point);
    }
    Equation equation{"y0", function, minimize(function), true};
    const auto map = karnaughMap(equation, 0);
    ASSERT_TRUE(map);
    const int columnBits = variables / 2;
    const int rowBits = variables - columnBits;
    ASSERT_EQ(map->rows.size(), (std::size_t{1} << rowBits) + 1);
    for (std::size_t r = 1; r < map->rows.size(); ++r) {
      for (std::size_t c = 1; c < map->rows[r].size(); ++c) {
        const std::uint64_t point = (std::stoull(map->rows[r][0], nullptr, 2) << columnBits) |
                                    (columnBits > 0 ? std::stoull(map->rows[0][c], nullptr, 2) : 0);
        const std::string& cell = map->rows[r][c];
        const char expected = point % 3 == 0 ? '1' : point % 3 == 1 ? '0' : '-';
        EXPECT_EQ(cell[0], expected) << variables << " " << point;
        EXPECT_EQ(cell.size() > 1, equation.cover.contains(point)) << variables << " " << point;
      }
    }
    // Neighbouring rows differ in one bit, the last and the first too.
    for (std::size_t r = 1; r < map->rows.size(); ++r) {
      const std::size_t next = r + 1 < map->rows.size() ? r + 1 : 1;
      if (next == r) continue;
      EXPECT_EQ(std::popcount(std::stoull(map->rows[r][0], nullptr, 2) ^
                              std::stoull(map->rows[next][0], nullptr, 2)),
                1);
    }
  }
  Equation wide{"D0", {7, {}, {}}, {}, false};
  EXPECT_FALSE(karnaughMap(wide, 2));
}

// Groups worked out by hand on the textbook maps. Four variables: rows
// over v3 v2, columns over v1 v0, both 00 01 11 10. Six: rows over v5 v4 v3
// and columns over v2 v1 v0, both 000 001 011 010 110 111 101 100.
TEST(SynthesisReport, GroupsAreCutIntoRectanglesAtTheEdgesOfTheMap) {
  using R = MapRectangle;
  const struct {
    const char* name;
    int variables;
    Cube cube;
    std::vector<MapRectangle> expected;
  } cases[] = {
      {"whole map", 4, {0, 0}, {R{0, 0, 4, 4}}},
      {"four corners",
       4,
       {0b0101, 0b0000},
       {R{0, 0, 1, 1}, R{0, 3, 1, 1}, R{3, 0, 1, 1}, R{3, 3, 1, 1}}},
      {"whole row 10", 4, {0b1100, 0b1000}, {R{3, 0, 1, 4}}},
      {"whole column 01", 4, {0b0011, 0b0001}, {R{0, 1, 4, 1}}},
      {"outer columns", 4, {0b0001, 0b0000}, {R{0, 0, 4, 1}, R{0, 3, 4, 1}}},
      {"top and bottom rows", 4, {0b0100, 0b0000}, {R{0, 0, 1, 4}, R{3, 0, 1, 4}}},
      {"middle square", 4, {0b0101, 0b0101}, {R{1, 1, 2, 2}}},
      {"one cell 1101", 4, {0b1111, 0b1101}, {R{2, 1, 1, 1}}},
      {"three variables, rows 00 and 10", 3, {0b010, 0b000}, {R{0, 0, 1, 2}, R{3, 0, 1, 2}}},
      {"one variable", 1, {0b1, 0b1}, {R{1, 0, 1, 1}}},
      {"six variables, v3 and not v0",
       6,
       {0b001001, 0b001000},
       {R{1, 0, 2, 1}, R{1, 3, 2, 2}, R{1, 7, 2, 1}, R{5, 0, 2, 1}, R{5, 3, 2, 2}, R{5, 7, 2, 1}}},
      {"five variables, v4 and v1", 5, {0b10010, 0b10010}, {R{4, 2, 4, 2}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(productRectangles(c.cube, c.variables), c.expected) << c.name;
}

// Whatever the cover, the rectangles of a product hold exactly its cells,
// once each.
TEST(SynthesisReport, GroupRectanglesCoverTheirProductOnce) {
  for (int variables = 1; variables <= MaxMapVariables; ++variables) {
    const int columnBits = variables / 2;
    const auto grayOf = [](std::uint64_t n) { return n ^ (n >> 1); };
    for (std::uint64_t mask = 0; mask < (std::uint64_t{1} << variables); ++mask) {
      const Cube cube{mask, mask & 0b101010};
      std::vector<int> hits(std::size_t{1} << variables, 0);
      for (const MapRectangle& r : productRectangles(cube, variables)) {
        for (int row = r.row; row < r.row + r.rows; ++row) {
          for (int column = r.column; column < r.column + r.columns; ++column)
            ++hits[(grayOf(static_cast<std::uint64_t>(row)) << columnBits) |
                   grayOf(static_cast<std::uint64_t>(column))];
        }
      }
      for (std::uint64_t point = 0; point < hits.size(); ++point)
        EXPECT_EQ(hits[point], cube.contains(point) ? 1 : 0) << variables << " " << mask;
    }
  }
}

// The pictures agree with the table: the same labels and values, a group
// a product, each outlined in the HTML and LaTeX reports.
TEST(SynthesisReport, MapPicturesOutlineEveryChosenProduct) {
  const Synthesis synthesis = exampleSynthesis(FlipFlop::JK);
  for (const auto* list : {&synthesis.stateEquations, &synthesis.outputEquations}) {
    for (const Equation& equation : *list) {
      const auto picture = mapPicture(equation, synthesis.table.inputWidth);
      const auto table = karnaughMap(equation, synthesis.table.inputWidth);
      ASSERT_TRUE(picture && table);
      ASSERT_EQ(picture->groups.size(), equation.cover.cubes.size());
      for (int row = 0; row < picture->rows(); ++row) {
        EXPECT_EQ(picture->rowLabels[static_cast<std::size_t>(row)],
                  table->rows[static_cast<std::size_t>(row) + 1][0]);
        for (int column = 0; column < picture->columns(); ++column)
          EXPECT_EQ(picture->cell(row, column),
                    table->rows[static_cast<std::size_t>(row) + 1]
                               [static_cast<std::size_t>(column) + 1][0]);
      }
      std::size_t rectangles = 0;
      for (const MapGroup& group : picture->groups) rectangles += group.rectangles.size();
      const std::string svg = karnaughSvg(*picture);
      std::size_t outlined = 0;
      for (auto at = svg.find("class=\"group\""); at != std::string::npos;
           at = svg.find("class=\"group\"", at + 1))
        ++outlined;
      EXPECT_EQ(outlined, rectangles) << equation.name;
      const std::string tikz = karnaughTikz(*picture);
      std::size_t drawn = 0;
      for (auto at = tikz.find("rounded corners"); at != std::string::npos;
           at = tikz.find("rounded corners", at + 1))
        ++drawn;
      EXPECT_EQ(drawn, rectangles) << equation.name;
    }
  }
  const std::string html = synthesisText(synthesis, TableFormat::Html);
  EXPECT_NE(html.find("<svg"), std::string::npos);
  EXPECT_LT(html.find("<svg"), html.find("</body>"));
  EXPECT_NE(synthesisText(synthesis, TableFormat::Latex).find("\\begin{tikzpicture}"),
            std::string::npos);
  // Neighbouring groups never share a colour, and no two of 24 in a row
  // share both colour and inset.
  for (std::size_t g = 0; g < 16; ++g) EXPECT_NE(mapGroupColour(g), mapGroupColour(g + 1));
  for (std::size_t g = 0; g < 24; ++g) {
    for (std::size_t h = g + 1; h < 24; ++h)
      EXPECT_TRUE(mapGroupColour(g) != mapGroupColour(h) || mapGroupInset(g) != mapGroupInset(h))
          << g << " " << h;
  }
}

TEST(SynthesisReport, HdlNamesAreCheckedForBothLanguages) {
  const std::pair<const char*, bool> cases[] = {
      {"automaton", true}, {"fsm_2", true}, {"Traffic", true},  {"", false},
      {"2fsm", false},     {"a__b", false}, {"ab_", false},     {"entity", false},
      {"MODULE", false},   {"a-b", false},  {"автомат", false},
  };
  for (const auto& [name, ok] : cases) EXPECT_EQ(isHdlName(name), ok) << name;
}

}  // namespace
}  // namespace kviral
