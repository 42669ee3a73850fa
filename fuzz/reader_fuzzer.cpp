// libFuzzer entry for the automaton file reader and TextToNumber.
#include <cstdio>
#include <cstdlib>

#include "fuzz/reader_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size) {
  const std::string Broken = kviral::CheckReaderInput(Data, Size);
  if (!Broken.empty()) {
    std::fprintf(stderr, "reader_fuzzer: %s\n", Broken.c_str());
    std::abort();
  }
  return 0;
}
