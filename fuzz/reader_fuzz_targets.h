// The checks each reader's fuzzer runs on its inputs; also replayed on the
// stored corpora by an ordinary test.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace kviral {

// Longer inputs are cut: no reader needs more than a few kilobytes to show
// a fault, and the fuzzer spends its time on many small inputs instead.
inline constexpr std::size_t MaxFuzzInputSize = std::size_t{16} * 1024;

struct ReaderFuzzTarget {
  std::string_view name;  // of the fuzzer and of its corpus folder
  // Empty when all that must hold for any input holds, else what broke.
  std::string (*check)(std::string_view text);
};

// mla: textToNumber and the *.mla / *.mra reader; kiss2: readKiss2;
// json: readAutomatonJson; jflap: readJflap and jflapText; layout:
// readLayout of dot's JSON; suite: readTestSuite and running the suite.
extern const std::array<ReaderFuzzTarget, 6> ReaderFuzzTargets;

// The target of that name; the program stops on an unknown one.
const ReaderFuzzTarget& readerFuzzTarget(std::string_view name);

// The target's check on the input cut to MaxFuzzInputSize.
std::string checkFuzzInput(const ReaderFuzzTarget& target, const std::uint8_t* data,
                           std::size_t size);

}  // namespace kviral
