#include "model/text_to_number.h"

#include <gtest/gtest.h>

#include <limits>

namespace kviral {
namespace {

struct NumberCase {
  std::string_view text;
  std::optional<std::int32_t> value;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
  *os << '"' << c.text << '"';
}

class TextToNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(TextToNumberTest, ReadsTheTextOrRejectsIt) {
  EXPECT_EQ(textToNumber(GetParam().text), GetParam().value);
}

constexpr std::int32_t MaxValue = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MinValue = std::numeric_limits<std::int32_t>::min();

INSTANTIATE_TEST_SUITE_P(
    Valid, TextToNumberTest,
    ::testing::Values(NumberCase{"0", 0}, NumberCase{"12", 12},
                      NumberCase{"012", 12},  // a leading 0 is not hex
                      NumberCase{"0000000000000000000012", 12}, NumberCase{"   7", 7},
                      NumberCase{"+5", 5}, NumberCase{"-5", -5}, NumberCase{"  -5", -5},
                      NumberCase{"$A", 10}, NumberCase{"$ff", 255}, NumberCase{"xF", 15},
                      NumberCase{"X1f", 31}, NumberCase{"0x10", 16}, NumberCase{"0X10", 16},
                      NumberCase{"-$A", -10}, NumberCase{"+0x1", 1}, NumberCase{"$00000000001", 1},
                      NumberCase{"2147483647", MaxValue}, NumberCase{"-2147483648", MinValue},
                      NumberCase{"$7FFFFFFF", MaxValue}, NumberCase{"-$80000000", MinValue}));

INSTANTIATE_TEST_SUITE_P(
    Invalid, TextToNumberTest,
    ::testing::Values(
        NumberCase{"", {}}, NumberCase{" ", {}}, NumberCase{"   ", {}}, NumberCase{"+", {}},
        NumberCase{"-", {}}, NumberCase{"  -", {}}, NumberCase{"$", {}}, NumberCase{"x", {}},
        NumberCase{"X", {}}, NumberCase{"0x", {}}, NumberCase{"0X", {}}, NumberCase{"-$", {}},
        NumberCase{"12 ", {}}, NumberCase{"1a", {}}, NumberCase{"$G", {}}, NumberCase{"0x1g", {}},
        NumberCase{"00x1", {}}, NumberCase{"$0x1", {}}, NumberCase{"\t1", {}},
        NumberCase{"1\t", {}}, NumberCase{"- 5", {}}, NumberCase{"--5", {}}, NumberCase{"+-5", {}},
        NumberCase{"1e3", {}}, NumberCase{"x-1", {}}, NumberCase{"2147483648", {}},
        NumberCase{"-2147483649", {}}, NumberCase{"$80000000", {}}, NumberCase{"$FFFFFFFF", {}},
        NumberCase{"99999999999999999999", {}}, NumberCase{std::string_view("1\0", 2), {}}));

}  // namespace
}  // namespace kviral
