#include "files/text_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <ostream>

#include "files/automaton_file.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TTestFolder;
using test::WriteBytes;

TEST(FileErrorFromCode, NamesTheProblem) {
  EXPECT_EQ(FileErrorFromCode(EACCES).Message, "File access denied");
  EXPECT_EQ(FileErrorFromCode(EROFS).Message, "File access denied");
  EXPECT_EQ(FileErrorFromCode(ENOSPC).Message, "No space left on device");
  EXPECT_EQ(FileErrorFromCode(12345).Message, "I/O error 12345");
  EXPECT_EQ(FileErrorFromCode(0).Message, "I/O error 0");
}

TEST(WriteTextFile, WritesTheBytesAndTruncates) {
  TTestFolder Folder;
  const std::string Long(5000, 'x');
  ASSERT_EQ(WriteTextFile(Folder / "a.dot", Long), std::nullopt);
  EXPECT_EQ(ReadBytes(Folder / "a.dot"), Long);
  ASSERT_EQ(WriteTextFile(Folder / "a.dot", "a\r\nb\r\n"), std::nullopt);
  EXPECT_EQ(ReadBytes(Folder / "a.dot"), "a\r\nb\r\n");
}

TEST(WriteTextFile, ReportsWhatFails) {
  TTestFolder Folder;
  EXPECT_EQ(WriteTextFile(Folder / "missing/a.dot", "x"), TFileError{"No such file or directory"});
  EXPECT_EQ(WriteTextFile(*Folder, "x"), TFileError{"Is a directory"});
  // A full disk.
  if (fs::exists("/dev/full")) {
    EXPECT_EQ(WriteTextFile("/dev/full", "x"), TFileError{"No space left on device"});
  }
}

// Runs Action with the size of files this process may write limited to Bytes,
// so that a write fails half way (EFBIG) even for root.
void WithFileSizeLimit(rlim_t Bytes, const std::function<void()>& Action) {
  rlimit Old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &Old), 0);
  rlimit Limited = Old;
  Limited.rlim_cur = Bytes;
  const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Limited), 0);
  Action();
  setrlimit(RLIMIT_FSIZE, &Old);
  std::signal(SIGXFSZ, OldHandler);
}

TEST(WriteTextFileAtomically, ReplacesTheFileAndLeavesNothingElse) {
  TTestFolder Folder;
  WriteBytes(Folder / "a.mla", "earlier");
  ASSERT_EQ(chmod((Folder / "a.mla").c_str(), 0640), 0);
  ASSERT_EQ(WriteTextFileAtomically(Folder / "a.mla", "new"), std::nullopt);
  EXPECT_EQ(ReadBytes(Folder / "a.mla"), "new");
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"a.mla"});
  // A file saved over keeps its permissions.
  EXPECT_EQ(fs::status(Folder / "a.mla").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST(WriteTextFileAtomically, SavesThroughALinkIntoItsTarget) {
  TTestFolder Folder;
  fs::create_directory(Folder / "real");
  WriteBytes(Folder / "real/a.mla", "earlier");
  fs::create_symlink("real/a.mla", Folder / "link.mla");
  ASSERT_EQ(WriteTextFileAtomically(Folder / "link.mla", "new"), std::nullopt);
  EXPECT_TRUE(fs::is_symlink(Folder / "link.mla"));
  EXPECT_EQ(ReadBytes(Folder / "real/a.mla"), "new");
}

// A failed save keeps the earlier file as it was and leaves no temporary
// file behind.
struct TFailedSaveCase {
  const char* Name;
  std::string Target;  // inside the test folder
  std::function<void(const fs::path& Folder)> Prepare;
  rlim_t SizeLimit;  // 0: none
  std::string Error;
};

// Keeps ctest's listing readable: the case by its name, not its bytes.
void PrintTo(const TFailedSaveCase& Case, std::ostream* Out) { *Out << Case.Name; }

class FailedSave : public testing::TestWithParam<TFailedSaveCase> {};

TEST_P(FailedSave, KeepsTheEarlierFile) {
  const TFailedSaveCase& Case = GetParam();
  TTestFolder Folder;
  WriteBytes(Folder / "a.mla", "earlier automaton\r\n");
  Case.Prepare(*Folder);
  const std::vector<std::string> NamesBefore = Folder.Names();

  // Large enough to need several writes' worth of a size limit.
  const std::string Text(64 * 1024, '7');
  std::optional<TFileError> Error;
  const auto Save = [&] { Error = WriteTextFileAtomically(Folder / Case.Target, Text); };
  if (Case.SizeLimit != 0) {
    WithFileSizeLimit(Case.SizeLimit, Save);
  } else {
    Save();
  }

  ASSERT_TRUE(Error.has_value());
  EXPECT_EQ(Error->Message, Case.Error);
  EXPECT_EQ(ReadBytes(Folder / "a.mla"), "earlier automaton\r\n");
  EXPECT_EQ(Folder.Names(), NamesBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedSave,
    testing::Values(TFailedSaveCase{"WriteFailsHalfWay", "a.mla", [](const fs::path&) {}, 4096,
                                    "File too large"},
                    TFailedSaveCase{"TargetIsAFolder", "folder",
                                    [](const fs::path& Folder) {
                                      fs::create_directory(Folder / "folder");
                                      test::WriteBytes(Folder / "folder/inside", "kept");
                                    },
                                    0, "Is a directory"},
                    TFailedSaveCase{"FolderIsMissing", "missing/a.mla", [](const fs::path&) {}, 0,
                                    "No such file or directory"},
                    TFailedSaveCase{"FolderIsAFile", "a.mla/b.mla", [](const fs::path&) {}, 0,
                                    "Not a directory"}),
    [](const testing::TestParamInfo<TFailedSaveCase>& Info) {
      return std::string(Info.param.Name);
    });

TEST(WriteTextFileAtomically, ReportsAFolderThatCannotBeWritten) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TTestFolder Folder;
  WriteBytes(Folder / "a.mla", "earlier");
  ASSERT_EQ(chmod(Folder->c_str(), 0500), 0);
  EXPECT_EQ(WriteTextFileAtomically(Folder / "a.mla", "new"), TFileError{"File access denied"});
  chmod(Folder->c_str(), 0700);
  EXPECT_EQ(ReadBytes(Folder / "a.mla"), "earlier");
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"a.mla"});
}

TEST(SaveMealyFile, FailedSaveKeepsTheSavedAutomaton) {
  TTestFolder Folder;
  TMealyAutomaton Small;
  TNumber States = 1, Inputs = 1, Outputs = 1;
  Small.SetSize(States, Inputs, Outputs);
  ASSERT_EQ(SaveMealyFile(Small, Folder / "a.mla"), std::nullopt);
  const std::string Saved = ReadBytes(Folder / "a.mla");

  TMealyAutomaton Large;
  States = Inputs = Outputs = 33;
  Large.SetSize(States, Inputs, Outputs);
  std::optional<TFileError> Error;
  WithFileSizeLimit(Saved.size() + 10, [&] { Error = SaveMealyFile(Large, Folder / "a.mla"); });
  EXPECT_EQ(Error, TFileError{"File too large"});
  EXPECT_EQ(ReadBytes(Folder / "a.mla"), Saved);
  EXPECT_EQ(Folder.Names(), std::vector<std::string>{"a.mla"});
}

}  // namespace
}  // namespace kviral
