// Replays the stored fuzzing corpus through the fuzzer's own checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/reader_fuzz_target.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

TEST(ReaderFuzzCorpus, EveryInputHoldsTheReaderProperties) {
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(KVIRAL_FUZZ_CORPUS)) {
    if (entry.path().filename().string().front() == '.') continue;  // .gitattributes
    const std::string bytes = test::readBytes(entry.path());
    EXPECT_EQ(checkReaderInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              "")
        << entry.path();
    ++inputs;
  }
  EXPECT_GT(inputs, 0) << "the corpus is missing";
}

}  // namespace
}  // namespace kviral
