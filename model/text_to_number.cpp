#include "model/text_to_number.h"

#include <limits>

namespace kviral {

namespace {

int DigitValue(char C, int Base) {
  int value = Base;  // not a digit
  if (C >= '0' && C <= '9') {
    value = C - '0';
  } else if (Base == 16 && C >= 'a' && C <= 'f') {
    value = C - 'a' + 10;
  } else if (Base == 16 && C >= 'A' && C <= 'F') {
    value = C - 'A' + 10;
  }
  return value < Base ? value : -1;
}

}  // namespace

std::optional<std::int32_t> TextToNumber(std::string_view Text) {
  std::size_t pos = Text.find_first_not_of(' ');
  if (pos == std::string_view::npos) return std::nullopt;

  bool negative = false;
  if (Text[pos] == '+' || Text[pos] == '-') {
    negative = Text[pos] == '-';
    ++pos;
  }

  int base = 10;
  const std::string_view rest = Text.substr(pos);
  if (rest.starts_with("0x") || rest.starts_with("0X")) {
    base = 16;
    pos += 2;
  } else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X')) {
    base = 16;
    pos += 1;
  }
  if (pos >= Text.size()) return std::nullopt;  // a sign or a prefix alone

  // The magnitude may reach 2^31 for the most negative value; anything above
  // is out of range however many digits follow.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < Text.size(); ++pos) {
    const int digit = DigitValue(Text[pos], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

}  // namespace kviral
