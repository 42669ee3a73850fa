// libFuzzer entry for the automaton file reader and textToNumber.
#include <cstdio>
#include <cstdlib>

#include "fuzz/reader_fuzz_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = kviral::checkReaderInput(data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "reader_fuzzer: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}
