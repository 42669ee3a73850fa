// State encodings for synthesis: the code of every state as a bit pattern
// of the state register, and the widths of the input and output buses.
//
// Codes are at most 64 bits wide, so that a code with the input bits beside
// it still fits one machine word in the logic minimiser.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "model/result.h"

namespace kviral {

enum class EncodingKind { Binary, Gray, OneHot, Johnson, Custom };

// "binary", "gray", "onehot", "johnson"; Custom has no name (it comes from
// a file).
std::optional<EncodingKind> encodingKindNamed(std::string_view name);
std::string_view encodingKindName(EncodingKind kind);

// The widest state register and the widest register with the input bits.
inline constexpr int MaxCodeWidth = 64;

struct StateEncoding {
  EncodingKind kind = EncodingKind::Binary;
  int width = 1;                     // bits of the state register
  std::vector<std::uint64_t> codes;  // by state - 1
  std::uint64_t code(int state) const { return codes[static_cast<std::size_t>(state - 1)]; }
  bool operator==(const StateEncoding&) const = default;
};

// ceil(log2 count), at least 1: the bits of x for I inputs, of y for O
// outputs, of a binary state code for S states.
int bitsFor(int count);

// The built-in encodings of states states. One-hot needs states bits and
// Johnson ceil(states / 2) (at least 1); nothing when that exceeds
// MaxCodeWidth.
std::optional<StateEncoding> builtInEncoding(EncodingKind kind, int states);

// A code per state given by the user, checked: as many codes as states,
// width 1..MaxCodeWidth, every code fits the width, no two codes alike.
// The error says which state breaks which rule.
Result<StateEncoding> customEncoding(int states, int width, std::vector<std::uint64_t> codes);

// The code as width binary digits, the most significant first.
std::string codeText(std::uint64_t code, int width);

}  // namespace kviral
