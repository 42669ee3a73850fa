// libFuzzer entry for one reader, chosen when it is built (KVIRAL_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "fuzz/reader_fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const kviral::ReaderFuzzTarget& target = kviral::readerFuzzTarget(KVIRAL_FUZZ_TARGET);
  const std::string broken = kviral::checkFuzzInput(target, data, size);
  if (!broken.empty()) {
    std::fprintf(stderr, "%s_fuzzer: %s\n", KVIRAL_FUZZ_TARGET, broken.c_str());
    std::abort();
  }
  return 0;
}
