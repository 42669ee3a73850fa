// Small helpers for tests that touch the disk: a fresh folder removed at the
// end, and reading a whole file.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace kviral::test {

class TTestFolder {
 public:
  TTestFolder() {
    std::random_device Random;
    Path = std::filesystem::temp_directory_path() /
           ("kviral-test-" + std::to_string(Random()) + std::to_string(Random()));
    std::filesystem::create_directories(Path);
  }
  ~TTestFolder() {
    std::error_code Ignored;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, Ignored);
    std::filesystem::remove_all(Path, Ignored);
  }
  TTestFolder(const TTestFolder&) = delete;
  TTestFolder& operator=(const TTestFolder&) = delete;

  const std::filesystem::path& operator*() const { return Path; }
  const std::filesystem::path* operator->() const { return &Path; }
  std::filesystem::path operator/(const std::string& Name) const { return Path / Name; }

  // The names in the folder, sorted.
  std::vector<std::string> Names() const {
    std::vector<std::string> Result;
    for (const auto& Entry : std::filesystem::directory_iterator(Path)) {
      Result.push_back(Entry.path().filename().string());
    }
    std::sort(Result.begin(), Result.end());
    return Result;
  }

 private:
  std::filesystem::path Path;
};

inline std::string ReadBytes(const std::filesystem::path& Path) {
  std::ifstream File(Path, std::ios::binary);
  EXPECT_TRUE(File.good()) << "cannot read " << Path;
  return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& Path, const std::string& Bytes) {
  std::ofstream File(Path, std::ios::binary | std::ios::trunc);
  File << Bytes;
  ASSERT_TRUE(File.good()) << "cannot write " << Path;
}

// A fixture file under tests/data.
inline std::filesystem::path TestData(const std::string& Name) {
  return std::filesystem::path(KVIRAL_TEST_DATA) / Name;
}

}  // namespace kviral::test
