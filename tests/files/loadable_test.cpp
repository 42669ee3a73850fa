/*
 * Checks checkLoadable on one kind of thing at a time standing at <folder>/f. Each LoadableCase
 * fills a fresh TestFolder, and the test runs the check and reads its outcome through failure().
 * An empty detail means the file must be accepted; any other detail must come back as the whole
 * load-failure sentence built from the quoted path and that detail. The cases are regular, empty
 * and sparse files at and one byte past MaxAutomatonFileBytes, symbolic links, a missing name, a
 * folder, a fifo and a character device.
 */
#include "files/loadable.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "files/file_formats.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::failure;
using test::TestFolder;
using test::writeBytes;

// What stands at <folder>/f and the detail of the refusal (empty: loadable).
struct LoadableCase {
  // Also becomes the test's name suffix, so it may hold only characters gtest allows in names.
  const char* name;
  // Makes whatever the case needs inside the test folder; it may leave <folder>/f absent.
  std::function<void(const fs::path& folder)> prepare;
  std::string detail;
};

// Lets gtest list a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const LoadableCase& loadable, std::ostream* out) {
  *out << loadable.name;
}

class Loadable : public testing::TestWithParam<LoadableCase> {};

TEST_P(Loadable, RefusesWhatTheWindowMustNotRead) {
  const LoadableCase& loadable = GetParam();
  TestFolder folder;
  // Runs before the path is built and checked; for "Missing" it does nothing, so the check meets
  // no entry at all.
  loadable.prepare(*folder);
  const fs::path path = folder / "f";
  // failure() turns the Result into an optional Error, so both branches below compare one value
  // that prints readably.
  const std::optional<Error> error = failure(checkLoadable(path));
  if (loadable.detail.empty()) {
    EXPECT_EQ(error, std::nullopt);
  } else {
    // The message repeats the detail after the quoted path, and the detail is kept on its own too;
    // both fields must match.
    EXPECT_EQ(error,
              (Error{"Не удалось загрузить файл \"" + path.string() + "\": " + loadable.detail,
                     loadable.detail}));
  }
}

// A file of size bytes that takes no room on the disk.
void makeSparse(const fs::path& path, long long size) {
  // The file is created empty first, because resize_file needs an existing file.
  writeBytes(path, "");
  // Growing it leaves a hole, so a file exactly MaxAutomatonFileBytes long costs no disk space;
  // one byte more must be refused as "File too large".
  fs::resize_file(path, static_cast<std::uintmax_t>(size));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Loadable,
    testing::Values(
        LoadableCase{"RegularFile",
                     [](const fs::path& folder) { writeBytes(folder / "f", "0 1 1 1 1 1"); }, ""},
        LoadableCase{"EmptyFile", [](const fs::path& folder) { writeBytes(folder / "f", ""); }, ""},
        LoadableCase{
            "AsLargeAsTheReaderReads",
            [](const fs::path& folder) { makeSparse(folder / "f", MaxAutomatonFileBytes); }, ""},
        LoadableCase{
            "LargerThanTheReaderReads",
            [](const fs::path& folder) { makeSparse(folder / "f", MaxAutomatonFileBytes + 1); },
            "File too large"},
        LoadableCase{"LinkToARegularFile",
                     [](const fs::path& folder) {
                       writeBytes(folder / "real", "0");
                       // The link target "real" is relative and is resolved from the folder
                       // holding the link.
                       fs::create_symlink("real", folder / "f");
                     },
                     ""},
        LoadableCase{"Missing", [](const fs::path&) {}, "No such file or directory"},
        LoadableCase{"Folder", [](const fs::path& folder) { fs::create_directory(folder / "f"); },
                     "Is a directory"},
        // Opening it would wait for a writer.
        LoadableCase{
            "Fifo",
            [](const fs::path& folder) { ASSERT_EQ(mkfifo((folder / "f").c_str(), 0666), 0); },
            "это не обычный файл, а именованный канал"},
        LoadableCase{"LinkToAFifo",
                     [](const fs::path& folder) {
                       ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0666), 0);
                       // The link itself is not a fifo; the check must follow it and still refuse
                       // what it points to.
                       fs::create_symlink("fifo", folder / "f");
                     },
                     "это не обычный файл, а именованный канал"},
        // Reading it would never end.
        LoadableCase{"Device",
                     [](const fs::path& folder) { fs::create_symlink("/dev/zero", folder / "f"); },
                     "это не обычный файл, а символьное устройство"}),
    [](const testing::TestParamInfo<LoadableCase>& testCase) {
      // The case name alone names the test, for example Cases/Loadable.Fifo.
      return std::string(testCase.param.name);
    });

}  // namespace
}  // namespace kviral
