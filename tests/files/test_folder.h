// Small helpers for tests that touch the disk: a fresh folder removed at the
// end, and reading or writing a whole file.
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

class TestFolder {
 public:
  TestFolder() {
    std::random_device random;
    m_path = std::filesystem::temp_directory_path() /
             ("kviral-test-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(m_path);
  }
  ~TestFolder() {
    // A test may have taken the write permission away.
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& operator*() const { return m_path; }
  const std::filesystem::path* operator->() const { return &m_path; }
  std::filesystem::path operator/(const std::string& name) const { return m_path / name; }

  // The names in the folder, sorted.
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(m_path)) {
      result.push_back(entry.path().filename().string());
    }
    std::sort(result.begin(), result.end());
    return result;
  }

 private:
  std::filesystem::path m_path;
};

inline std::string readBytes(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << "cannot read " << path;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << bytes;
  ASSERT_TRUE(file.good()) << "cannot write " << path;
}

// A fixture file under tests/data.
inline std::filesystem::path testData(const std::string& name) {
  return std::filesystem::path(KVIRAL_TEST_DATA) / name;
}

}  // namespace kviral::test
