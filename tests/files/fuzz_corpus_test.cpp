// Replays the stored fuzzing corpus through the fuzzer's own checks.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/reader_fuzz_target.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

TEST(ReaderFuzzCorpus, EveryInputHoldsTheReaderProperties) {
  int Inputs = 0;
  for (const auto& Entry : std::filesystem::directory_iterator(KVIRAL_FUZZ_CORPUS)) {
    if (Entry.path().filename().string().front() == '.') continue;  // .gitattributes
    const std::string Bytes = test::ReadBytes(Entry.path());
    EXPECT_EQ(CheckReaderInput(reinterpret_cast<const std::uint8_t*>(Bytes.data()), Bytes.size()),
              "")
        << Entry.path();
    ++Inputs;
  }
  EXPECT_GT(Inputs, 0) << "the corpus is missing";
}

}  // namespace
}  // namespace kviral
