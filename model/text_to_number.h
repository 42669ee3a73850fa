// The one rule by which a text becomes a number (grid cells, input-word
// symbols, automaton files).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kviral {

// Leading spaces, an optional sign, then decimal digits or a hexadecimal
// number after "$", "x", "X", "0x" or "0X", up to the end of the text.
// Anything else, or a value outside the signed 32-bit range, is invalid.
std::optional<std::int32_t> textToNumber(std::string_view text);

}  // namespace kviral
