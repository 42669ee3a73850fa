#include "model/excitation.h"

#include <gtest/gtest.h>

#include "model_builders.h"

namespace kviral {
namespace {

constexpr FlipFlop AllFlipFlops[] = {FlipFlop::D, FlipFlop::T, FlipFlop::JK, FlipFlop::SR};

// Every way of filling the don't cares of an excitation must drive the
// flip-flop from present to next by its characteristic equation, and a
// value that is not a don't care must be needed: the other value fails.
TEST(Excitation, AgreesWithTheCharacteristicEquations) {
  for (FlipFlop flipFlop : AllFlipFlops) {
    for (bool present : {false, true}) {
      for (bool next : {false, true}) {
        const auto excitation = excitationOf(flipFlop, present, next);
        const int inputs = flipFlopInputCount(flipFlop);
        for (int a = 0; a < 2; ++a) {
          for (int b = 0; b < 2; ++b) {
            if (inputs == 1 && b == 1) continue;
            const bool fitsA =
                excitation[0] == Trit::DontCare || (excitation[0] == Trit::One) == (a == 1);
            const bool fitsB = inputs == 1 || excitation[1] == Trit::DontCare ||
                               (excitation[1] == Trit::One) == (b == 1);
            const auto reached = flipFlopNext(flipFlop, present, a == 1, b == 1);
            if (fitsA && fitsB) {
              EXPECT_EQ(reached, next) << flipFlopName(flipFlop) << present << next << a << b;
            } else {
              EXPECT_NE(reached, next) << flipFlopName(flipFlop) << present << next << a << b;
            }
          }
        }
      }
    }
  }
}

TEST(Excitation, TextbookRows) {
  using enum Trit;
  struct Case {
    FlipFlop flipFlop;
    bool present, next;
    std::array<Trit, 2> inputs;
  };
  const Case cases[] = {
      {FlipFlop::D, false, true, {One, Zero}},      {FlipFlop::T, true, true, {Zero, Zero}},
      {FlipFlop::T, true, false, {One, Zero}},      {FlipFlop::JK, false, false, {Zero, DontCare}},
      {FlipFlop::JK, true, false, {DontCare, One}}, {FlipFlop::SR, false, true, {One, Zero}},
      {FlipFlop::SR, true, true, {DontCare, Zero}}, {FlipFlop::SR, false, false, {Zero, DontCare}},
  };
  for (const Case& c : cases) EXPECT_EQ(excitationOf(c.flipFlop, c.present, c.next), c.inputs);
  EXPECT_EQ(excitationOf(FlipFlop::JK, true, std::nullopt), (std::array{DontCare, DontCare}));
  EXPECT_EQ(excitationOf(FlipFlop::D, true, std::nullopt)[0], DontCare);
}

TEST(Excitation, TableReadsUndefinedCellsAsTheProgramDoes) {
  // 3 states, 2 inputs; state 2 has no transition on input 2 and no output.
  const MealyAutomaton mealy =
      test::makeMealy(2, {{{2, 1}, {3, 2}}, {{1, 2}, {0, 0}}, {{3, 1}, {1, 1}}});
  const StateEncoding gray = *builtInEncoding(EncodingKind::Gray, 3);
  for (bool dontCare : {false, true}) {
    const ExcitationTable table = excitationTable(mealy, gray, {FlipFlop::T, dontCare});
    ASSERT_EQ(table.rows.size(), 6u);
    EXPECT_EQ(table.inputWidth, 1);
    EXPECT_EQ(table.outputWidth, 1);
    const ExcitationRow& row = table.rows[3];
    EXPECT_EQ(row.state, 2);
    EXPECT_EQ(row.input, 2);
    EXPECT_EQ(row.output, 0);
    if (dontCare) {
      EXPECT_FALSE(row.next);
      EXPECT_EQ(row.excitation, (std::vector{Trit::DontCare, Trit::DontCare}));
    } else {
      EXPECT_EQ(row.next, gray.code(2));
      EXPECT_EQ(row.excitation, (std::vector{Trit::Zero, Trit::Zero}));
    }
    // State 1 (00) to 3 (11) toggles both bits.
    EXPECT_EQ(table.rows[1].excitation, (std::vector{Trit::One, Trit::One}));
  }
}

TEST(Excitation, MooreRowsCarryTheStateMark) {
  const MooreAutomaton moore = test::makeMoore(3, {3, 0}, {{2, 1}, {2, 0}});
  const ExcitationTable table =
      excitationTable(moore, *builtInEncoding(EncodingKind::OneHot, 2), {FlipFlop::JK, false});
  EXPECT_EQ(table.kind, AutomatonKind::Moore);
  EXPECT_EQ(table.marks, (std::vector{3, 0}));
  EXPECT_EQ(table.outputWidth, 2);
  ASSERT_EQ(table.rows.size(), 4u);
  for (const ExcitationRow& row : table.rows) {
    EXPECT_EQ(row.output, table.marks[static_cast<std::size_t>(row.state - 1)]);
    EXPECT_EQ(row.excitation.size(), 4u);
  }
}

}  // namespace
}  // namespace kviral
