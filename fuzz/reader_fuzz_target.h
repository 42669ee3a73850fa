// The checks the reader fuzzer runs on each input; also replayed on the
// stored corpus by an ordinary test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace kviral {

// Longer inputs are cut: the reader never needs more than a few kilobytes.
inline constexpr std::size_t MaxFuzzInputSize = 16 * 1024;

// Feeds the input to textToNumber and to the automaton file reader and checks
// what must hold for any input. Empty when all holds, else what broke.
std::string checkReaderInput(const std::uint8_t* data, std::size_t size);

}  // namespace kviral
