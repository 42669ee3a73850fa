/*
 * Tests the state encodings. bitsFor gives the width for a state count, and builtInEncoding builds
 * Binary, Gray, OneHot and Johnson code tables read by state from 1. customEncoding validates a
 * given table and reports errors through a message, and kind names read back through
 * encodingKindNamed. Properties are checked rather than whole tables: codes are distinct and fit
 * their width, Gray neighbours differ in one bit, OneHot has one bit per state, and Johnson
 * follows its shift rule.
 */
#include "model/encoding.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>

namespace kviral {
namespace {

// The width is ceil(log2 count) but at least 1, so a single state still gets one bit. For example,
// 5 needs 3 bits, 8 still fits in 3, and 9 needs 4.
TEST(Encoding, WidthsAreCeilingLog2AtLeastOne) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 1}, {3, 2}, {4, 2},
                                       {5, 3}, {8, 3}, {9, 4}, {255, 8}};
  for (const auto& [count, bits] : cases) EXPECT_EQ(bitsFor(count), bits) << count;
}

TEST(Encoding, BuiltInCodesAreDistinctAndFitTheirWidth) {
  for (EncodingKind kind :
       {EncodingKind::Binary, EncodingKind::Gray, EncodingKind::OneHot, EncodingKind::Johnson}) {
    for (int states = 1; states <= 40; ++states) {
      const auto encoding = builtInEncoding(kind, states);
      ASSERT_TRUE(encoding);
      ASSERT_EQ(encoding->codes.size(), static_cast<std::size_t>(states));
      const std::set<std::uint64_t> distinct(encoding->codes.begin(), encoding->codes.end());
      EXPECT_EQ(distinct.size(), encoding->codes.size()) << encodingKindName(kind) << " " << states;
      for (std::uint64_t code : encoding->codes)
        EXPECT_LT(code, std::uint64_t{1} << encoding->width);
      // State 1 gets code 0 in every kind except OneHot, whose first code has only bit 0 set.
      EXPECT_EQ(encoding->code(1), 0u + (kind == EncodingKind::OneHot ? 1u : 0u));
    }
  }
}

TEST(Encoding, GrayNeighboursDifferInOneBit) {
  const auto encoding = builtInEncoding(EncodingKind::Gray, 16);
  ASSERT_TRUE(encoding);
  EXPECT_EQ(encoding->width, 4);
  for (int state = 1; state < 16; ++state)
    EXPECT_EQ(std::popcount(encoding->code(state) ^ encoding->code(state + 1)), 1) << state;
  // A full Gray cycle closes as well.
  EXPECT_EQ(std::popcount(encoding->code(16) ^ encoding->code(1)), 1);
}

TEST(Encoding, OneHotHasOneBitPerState) {
  for (int states : {1, 2, 7, 64}) {
    const auto encoding = builtInEncoding(EncodingKind::OneHot, states);
    ASSERT_TRUE(encoding);
    EXPECT_EQ(encoding->width, states);
    for (int state = 1; state <= states; ++state)
      EXPECT_EQ(encoding->code(state), std::uint64_t{1} << (state - 1));
  }
  // OneHot needs one bit per state and codes are 64-bit, so 65 states have no encoding.
  EXPECT_FALSE(builtInEncoding(EncodingKind::OneHot, 65));
}

TEST(Encoding, JohnsonIsTheTwistedRingSequence) {
  const auto encoding = builtInEncoding(EncodingKind::Johnson, 6);
  ASSERT_TRUE(encoding);
  EXPECT_EQ(encoding->width, 3);
  const char* expected[] = {"000", "001", "011", "111", "110", "100"};
  for (int state = 1; state <= 6; ++state)
    EXPECT_EQ(codeText(encoding->code(state), 3), expected[state - 1]);
  // Each step shifts left and feeds the complement of the top bit in.
  for (int state = 1; state < 6; ++state) {
    const std::uint64_t code = encoding->code(state);
    // For width 3, code 011 shifts to 110 within three bits. Its old bit 2 is 0, whose complement
    // 1 goes in, giving 111.
    const std::uint64_t shifted = ((code << 1) & 7) | (((code >> 2) & 1) ^ 1);
    EXPECT_EQ(encoding->code(state + 1), shifted) << state;
  }
  // A Johnson ring of width w has 2w codes, so 6 states fit in 3 bits but 7 need 4.
  EXPECT_EQ(builtInEncoding(EncodingKind::Johnson, 7)->width, 4);
}

TEST(Encoding, CustomCodesAreChecked) {
  // Each failing case names a fragment its error message must contain: the two states sharing a
  // code, the state whose code exceeds the width, the expected count, or the 64-bit limit for
  // widths 0 and 65.
  struct Case {
    int states, width;
    std::vector<std::uint64_t> codes;
    bool ok;
    const char* mentions;
  };
  const Case cases[] = {
      {3, 2, {0b00, 0b11, 0b10}, true, ""},
      {3, 2, {0b00, 0b11, 0b11}, false, "2 и 3"},
      {3, 2, {0b00, 0b100, 0b10}, false, "состояния 2"},
      {3, 2, {0b00, 0b01}, false, "3"},
      {2, 0, {0, 1}, false, "64"},
      {2, 65, {0, 1}, false, "64"},
  };
  for (const Case& c : cases) {
    const auto encoding = customEncoding(c.states, c.width, c.codes);
    EXPECT_EQ(encoding.ok(), c.ok) << c.mentions;
    if (encoding.ok()) {
      EXPECT_EQ(encoding->codes, c.codes);
      EXPECT_EQ(encoding->kind, EncodingKind::Custom);
    } else {
      EXPECT_NE(encoding.error().message.find(c.mentions), std::string::npos)
          << encoding.error().message;
    }
  }
}

TEST(Encoding, NamesReadBack) {
  for (EncodingKind kind :
       {EncodingKind::Binary, EncodingKind::Gray, EncodingKind::OneHot, EncodingKind::Johnson})
    EXPECT_EQ(encodingKindNamed(encodingKindName(kind)), kind);
  // "custom" is not accepted as a name, so only the built-in kinds read back, and capitalised
  // spellings miss.
  EXPECT_FALSE(encodingKindNamed("custom"));
  EXPECT_FALSE(encodingKindNamed("Binary"));
}

}  // namespace
}  // namespace kviral
