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
