// Replays each reader's stored fuzzing corpus through its fuzzer's checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/reader_fuzz_targets.h"
#include "tests/files/test_folder.h"

namespace kviral {

inline void PrintTo(const ReaderFuzzTarget& target, std::ostream* out) {
  *out << target.name;
}

namespace {

class ReaderFuzzCorpus : public testing::TestWithParam<ReaderFuzzTarget> {};

TEST_P(ReaderFuzzCorpus, EveryInputHoldsTheReaderProperties) {
  const ReaderFuzzTarget& target = GetParam();
  int inputs = 0;
  // Each target's inputs are the files in the folder named after the target under
  // KVIRAL_FUZZ_CORPUS.
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(KVIRAL_FUZZ_CORPUS) / target.name)) {
    const std::string bytes = test::readBytes(entry.path());
    // An empty string means every property held; otherwise the returned text says which one
    // failed.
    EXPECT_EQ(
        checkFuzzInput(target, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
        "")
        << entry.path();
    ++inputs;
  }
  // An empty folder would make the loop check nothing and pass, so at least one input is required.
  EXPECT_GT(inputs, 0) << "the corpus is missing";
}

// One test runs per reader in ReaderFuzzTargets, each named after its target.
INSTANTIATE_TEST_SUITE_P(Readers, ReaderFuzzCorpus, testing::ValuesIn(ReaderFuzzTargets),
                         [](const testing::TestParamInfo<ReaderFuzzTarget>& testCase) {
                           return std::string(testCase.param.name);
                         });

}  // namespace
}  // namespace kviral
