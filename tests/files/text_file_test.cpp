#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ostream>

#include "files/automaton_file.h"
#include "files/file_error.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::failure;
using test::readBytes;
using test::TestFolder;
using test::writeBytes;

// What the writers report: the system's text alone, as message and detail;
// their callers name the file.
Error systemError(const std::string& text) {
  return {text, text};
}

TEST(SystemErrorText, NamesTheProblem) {
  EXPECT_EQ(systemErrorText(EACCES), "File access denied");
  EXPECT_EQ(systemErrorText(EPERM), "File access denied");
  EXPECT_EQ(systemErrorText(EROFS), "File access denied");
  EXPECT_EQ(systemErrorText(ENOSPC), "No space left on device");
  EXPECT_EQ(systemErrorText(12345), "I/O error 12345");
  EXPECT_EQ(systemErrorText(0), "I/O error 0");
  EXPECT_EQ(errorOfCode(ENOENT), systemError("No such file or directory"));
}

TEST(FileError, NamesTheFileAndKeepsTheDetail) {
  EXPECT_EQ(fileError(LoadFailedText, "папка/x.mla", errorOf("Invalid numeric input")),
            (Error{"Не удалось загрузить файл \"папка/x.mla\": Invalid numeric input",
                   "Invalid numeric input"}));
  // The cause's detail, not its message, follows the file name.
  EXPECT_EQ(fileError(SaveFailedText, "a.mla", Error{"whole sentence", "detail"}),
            (Error{"Не удалось сохранить файл \"a.mla\": detail", "detail"}));
  EXPECT_EQ(fileError(WriteFailedText, "g.dot", errorOfCode(ENOSPC)).message,
            "Не удалось записать файл \"g.dot\": No space left on device");
}

TEST(WriteTextFile, WritesTheBytesAndTruncates) {
  TestFolder folder;
  const std::string longText(5000, 'x');
  ASSERT_EQ(failure(writeTextFile(folder / "a.dot", longText)), std::nullopt);
  EXPECT_EQ(readBytes(folder / "a.dot"), longText);
  ASSERT_EQ(failure(writeTextFile(folder / "a.dot", "a\r\nb\r\n")), std::nullopt);
  EXPECT_EQ(readBytes(folder / "a.dot"), "a\r\nb\r\n");
}

TEST(WriteTextFile, ReportsWhatFails) {
  TestFolder folder;
  EXPECT_EQ(failure(writeTextFile(folder / "missing/a.dot", "x")),
            systemError("No such file or directory"));
  EXPECT_EQ(failure(writeTextFile(*folder, "x")), systemError("Is a directory"));
  // A full disk.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(failure(writeTextFile("/dev/full", "x")), systemError("No space left on device"));
  }
}

// Runs action with the size of files this process may write limited to bytes,
// so that a write fails half way (EFBIG) even for root.
void withFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = bytes;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  action();
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

TEST(WriteTextFileAtomically, ReplacesTheFileAndLeavesNothingElse) {
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier");
  ASSERT_EQ(chmod((folder / "a.mla").c_str(), 0640), 0);
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "a.mla", "new")), std::nullopt);
  EXPECT_EQ(readBytes(folder / "a.mla"), "new");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"});
  // A file saved over keeps its permissions.
  EXPECT_EQ(fs::status(folder / "a.mla").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteTextFileAtomically, SavesThroughALinkIntoItsTarget) {
  TestFolder folder;
  fs::create_directory(folder / "real");
  writeBytes(folder / "real/a.mla", "earlier");
  fs::create_symlink("real/a.mla", folder / "link.mla");
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "link.mla", "new")), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(folder / "link.mla"));
  EXPECT_EQ(readBytes(folder / "real/a.mla"), "new");
}

// A failed save keeps the earlier file as it was and leaves no temporary
// file behind.
struct FailedSaveCase {
  const char* name;
  std::string target;  // inside the test folder
  std::function<void(const fs::path& folder)> prepare;
  rlim_t sizeLimit;  // 0: none
  std::string error;
};

// Keeps ctest's listing readable: the case by its name, not its bytes.
void PrintTo(const FailedSaveCase& failedSave, std::ostream* out) {
  *out << failedSave.name;
}

class FailedSave : public testing::TestWithParam<FailedSaveCase> {};

TEST_P(FailedSave, KeepsTheEarlierFile) {
  const FailedSaveCase& failedSave = GetParam();
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier automaton\r\n");
  failedSave.prepare(*folder);
  const std::vector<std::string> namesBefore = folder.names();

  // Large enough to need several writes' worth of a size limit.
  const std::string text(64 * 1024, '7');
  std::optional<Error> error;
  const auto save = [&] {
    error = failure(writeTextFileAtomically(folder / failedSave.target, text));
  };
  if (failedSave.sizeLimit != 0) {
    withFileSizeLimit(failedSave.sizeLimit, save);
  } else {
    save();
  }

  EXPECT_EQ(error, systemError(failedSave.error));
  EXPECT_EQ(readBytes(folder / "a.mla"), "earlier automaton\r\n");
  EXPECT_EQ(folder.names(), namesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    testing::Values(FailedSaveCase{"WriteFailsHalfWay", "a.mla", [](const fs::path&) {}, 4096,
                                   "File too large"},
                    FailedSaveCase{"TargetIsAFolder", "folder",
                                   [](const fs::path& folder) {
                                     fs::create_directory(folder / "folder");
                                     test::writeBytes(folder / "folder/inside", "kept");
                                   },
                                   0, "Is a directory"},
                    FailedSaveCase{"FolderIsMissing", "missing/a.mla", [](const fs::path&) {}, 0,
                                   "No such file or directory"},
                    FailedSaveCase{"FolderIsAFile", "a.mla/b.mla", [](const fs::path&) {}, 0,
                                   "Not a directory"}),
    [](const testing::TestParamInfo<FailedSaveCase>& testCase) {
      return std::string(testCase.param.name);
    });

TEST(WriteTextFileAtomically, ReportsAFolderThatCannotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier");
  ASSERT_EQ(chmod(folder->c_str(), 0500), 0);
  EXPECT_EQ(failure(writeTextFileAtomically(folder / "a.mla", "new")),
            systemError("File access denied"));
  chmod(folder->c_str(), 0700);
  EXPECT_EQ(readBytes(folder / "a.mla"), "earlier");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"});
}

TEST(SaveAutomatonFile, AFailedSaveKeepsTheSavedAutomatonAndNamesTheFile) {
  TestFolder folder;
  const fs::path path = folder / "a.mla";
  Workspace workspace = Workspace::atStart();
  ASSERT_EQ(failure(saveAutomatonFile(workspace, AutomatonId::Mealy, path)), std::nullopt);
  const std::string saved = readBytes(path);

  workspace.mealy = test::makeMealy(
      MaxTableSize, test::MealyRows(MaxTableSize, std::vector<MealyCell>(MaxTableSize, {33, 33})));
  std::optional<Error> error;
  withFileSizeLimit(saved.size() + 10, [&] {
    error = failure(saveAutomatonFile(workspace, AutomatonId::Mealy, path));
  });
  EXPECT_EQ(error, (Error{"Не удалось сохранить файл \"" + path.string() + "\": File too large",
                          "File too large"}));
  EXPECT_EQ(readBytes(path), saved);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"});
}

}  // namespace
}  // namespace kviral
