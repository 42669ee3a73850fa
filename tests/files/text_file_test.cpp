/*
 * Tests how the file layer reports errors and how its two writers behave. systemErrorText,
 * fileError and printableText build the messages callers show. writeTextFile overwrites a file in
 * place, while writeTextFileAtomically makes a new file, either unnamed or under a hidden name,
 * and puts it in the target's place in one step. Parameterised cases prepare a fresh TestFolder,
 * save once each way, then check the Error returned and every name left in the folder. Cases that
 * depend on privilege skip for the wrong user; AsNobody reruns the permission cases as nobody, and
 * helpers lower RLIMIT_FSIZE or fork a child so that a write fails or dies half way.
 */
#include "files/text_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <ostream>
#include <regex>

#include "files/automaton_file.h"
#include "files/file_error.h"
#include "tests/files/as_nobody.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {

// Also used in generated test names and SCOPED_TRACE, so its results must stay valid in gtest
// names.
std::string wayName(NewFileWay way) {
  return way == NewFileWay::Unnamed ? "Unnamed" : "Named";
}

// Sits in namespace kviral beside NewFileWay so that gtest finds it by argument-dependent lookup.
void PrintTo(NewFileWay way, std::ostream* out) {
  *out << wayName(way);
}

namespace {

namespace fs = std::filesystem;
using test::failure;
using test::readBytes;
using test::TestFolder;
using test::writeBytes;

// What the writers report: the system's text alone, as message and detail;
// their callers name the file.
Error systemError(const std::string& text) {
  // The writers leave naming the file to their callers, so message and detail are the same text.
  return {text, text};
}

TEST(SystemErrorText, NamesTheProblem) {
  // EACCES, EPERM and EROFS all read as the same denial.
  EXPECT_EQ(systemErrorText(EACCES), "File access denied");
  EXPECT_EQ(systemErrorText(EPERM), "File access denied");
  EXPECT_EQ(systemErrorText(EROFS), "File access denied");
  EXPECT_EQ(systemErrorText(ENOSPC), "No space left on device");
  // A code with no text of its own, 0 included, falls back to "I/O error" followed by the number.
  EXPECT_EQ(systemErrorText(12345), "I/O error 12345");
  EXPECT_EQ(systemErrorText(0), "I/O error 0");
  EXPECT_EQ(errorOfCode(ENOENT), systemError("No such file or directory"));
}

TEST(FileError, NamesTheFileAndKeepsTheDetail) {
  // The message is the action's prefix, the quoted path, ": " and the cause's detail; the detail
  // is kept as is.
  EXPECT_EQ(fileError(LoadFailedText, "папка/x.mla", errorOf("Invalid numeric input")),
            (Error{"Не удалось загрузить файл \"папка/x.mla\": Invalid numeric input",
                   "Invalid numeric input"}));
  // The cause's detail, not its message, follows the file name.
  EXPECT_EQ(fileError(SaveFailedText, "a.mla", Error{"whole sentence", "detail"}),
            (Error{"Не удалось сохранить файл \"a.mla\": detail", "detail"}));
  // Only the message is compared here, to show the write prefix and the ENOSPC text together.
  EXPECT_EQ(fileError(WriteFailedText, "g.dot", errorOfCode(ENOSPC)).message,
            "Не удалось записать файл \"g.dot\": No space left on device");
}

// Bytes that steer a terminal (ESC, BEL, C1 controls) are shown escaped;
// Cyrillic, other UTF-8 and bytes of names that are not UTF-8 stay.
TEST(PrintableText, EscapesControlsAndKeepsTheRest) {
  // Each pair is {input, shown}. ESC, BEL, line breaks, tabs, NUL and DEL become \xNN escapes. A
  // C1 control is escaped whether it is a two-byte UTF-8 sequence (c2 9b) or a lone 0x9b byte,
  // while other bytes that are not UTF-8, such as 0xff and 0xfe, and printable UTF-8 such as the
  // no-break space pass through.
  const std::pair<std::string, std::string> cases[] = {
      {"состояние \"q1\"", "состояние \"q1\""},
      {"a\x1b]0;title\x07"
       "b",
       "a\\x1b]0;title\\x07b"},
      {"line\nbreak\ttab\r", R"(line\x0abreak\x09tab\x0d)"},
      {std::string("nul\0", 4) + "\x7f", "nul\\x00\\x7f"},
      {"csi\xc2\x9b"
       "31m \xc2\xa0",
       "csi\\xc2\\x9b31m \xc2\xa0"},
      {"raw\x9b \xff\xfe \xd0\xb2\xff", "raw\\x9b \xff\xfe \xd0\xb2\xff"},
      {"\xe2\x82\xac \xf0\x9f\x98\x80", "\xe2\x82\xac \xf0\x9f\x98\x80"},
  };
  // The raw input is streamed on failure so the failing case can be told apart.
  for (const auto& [text, shown] : cases) EXPECT_EQ(printableText(text), shown) << text;
}

TEST(FileError, ShowsThePathAndTheDetailPrintable) {
  // Escaping applies to the path and the detail inside the message, but Error.detail keeps the raw
  // bytes.
  EXPECT_EQ(fileError(LoadFailedText, "x\x1b[2J.kiss2", errorOf("строка 1: \"a\x07\"")),
            (Error{"Не удалось загрузить файл \"x\\x1b[2J.kiss2\": строка 1: \"a\\x07\"",
                   "строка 1: \"a\x07\""}));
}

TEST(WriteTextFile, WritesTheBytesAndTruncates) {
  TestFolder folder;
  // A 5000-byte text is written first so that the shorter second write shows truncation: any
  // leftover tail would make the read differ.
  const std::string longText(5000, 'x');
  ASSERT_EQ(failure(writeTextFile(folder / "a.dot", longText)), std::nullopt);
  EXPECT_EQ(readBytes(folder / "a.dot"), longText);
  ASSERT_EQ(failure(writeTextFile(folder / "a.dot", "a\r\nb\r\n")), std::nullopt);
  // CR LF comes back byte for byte; the writer does no line-end translation.
  EXPECT_EQ(readBytes(folder / "a.dot"), "a\r\nb\r\n");
}

TEST(WriteTextFile, ReportsWhatFails) {
  TestFolder folder;
  EXPECT_EQ(failure(writeTextFile(folder / "missing/a.dot", "x")),
            systemError("No such file or directory"));
  // The test folder itself is a directory and cannot be opened for writing as a file.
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
  // The current limits are kept so that both fields can be put back afterwards.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  limited.rlim_cur = bytes;
  // SIGXFSZ is ignored before the limit is lowered, so an oversized write fails with EFBIG instead
  // of killing the test process.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
  action();
  // Restored in the opposite order: the limit goes back before the signal's handler does.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
}

// ---- Save targets ----

enum class Who { Anyone, Root, NotRoot };

void makeFile(const fs::path& path, const std::string& bytes, mode_t mode) {
  writeBytes(path, bytes);
  // The mode is set after writing, so the umask used by writeBytes does not decide it.
  ASSERT_EQ(chmod(path.c_str(), mode), 0) << path;
}

// The type and permission bits of what stands at path, links not followed.
mode_t modeOf(const fs::path& path) {
  // lstat rather than stat, so that a link reports itself; on failure the zeroed status gives mode
  // 0 after the recorded test failure.
  struct stat status {};
  EXPECT_EQ(lstat(path.c_str(), &status), 0) << path;
  return status.st_mode;
}

// Unlike TestFolder::names, works for any folder, such as the subfolders the link cases make.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

void makeSocket(const fs::path& path) {
  // Binding a Unix socket to a path is what creates the socket node there.
  const int bound = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(bound, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // sun_path is a fixed-size array, so a long temporary path must be caught before strcpy.
  ASSERT_LT(path.native().size(), sizeof(address.sun_path));
  std::strcpy(address.sun_path, path.c_str());
  EXPECT_EQ(bind(bound, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  // The node stays on disk after the descriptor is closed, which is all the case needs.
  close(bound);
}

// The numbers of /dev/null: a node that does no harm if written.
const dev_t NullDevice = makedev(1, 3);

// Combined with permission bits to compare whole st_mode values.
const mode_t Regular = S_IFREG;

// A save of "new" to <folder>/t: what stands there before, the outcome, and
// what must stand afterwards.
struct SaveTargetCase {
  const char* name;
  Who who;
  // Fills the folder before the save; the save's target is always <folder>/t.
  std::function<void(const fs::path& folder)> prepare;
  std::string error;  // empty: the save succeeds
  // Runs after the save to check that what must stand is still there.
  std::function<void(const fs::path& folder)> check;
  std::vector<std::string> names;  // in the folder afterwards
};

void PrintTo(const SaveTargetCase& target, std::ostream* out) {
  *out << target.name;
}

// Each target is saved both ways a save can make its new file.
class SaveTarget : public testing::TestWithParam<std::tuple<SaveTargetCase, NewFileWay>> {};

TEST_P(SaveTarget, LeavesWhatMustStand) {
  // Each parameter pairs one target case with one way of making the new file.
  const auto& [target, way] = GetParam();
  // Cases needing mknod or root's permission to write read-only files skip for other users.
  if (target.who == Who::Root && geteuid() != 0) GTEST_SKIP() << "only the superuser makes this";
  // The permission case for a plain user skips under root;
  // AsNobody.TheSaveTestsHoldForAnUnprivilegedUser reruns it as nobody.
  if (target.who == Who::NotRoot && geteuid() == 0) GTEST_SKIP() << "run as nobody by AsNobody";
  TestFolder folder;
  target.prepare(*folder);
  const std::optional<Error> error = failure(writeTextFileAtomically(folder / "t", "new", way));
  if (target.error.empty()) {
    EXPECT_EQ(error, std::nullopt);
  } else {
    // The writers return the system's text as both message and detail.
    EXPECT_EQ(error, systemError(target.error));
  }
  target.check(*folder);
  // Checking every name afterwards catches a temporary file left beside the target.
  EXPECT_EQ(folder.names(), target.names);
}

const std::string FifoRefused = "это не обычный файл, а именованный канал";

const SaveTargetCase SaveTargets[] = {
    SaveTargetCase{"Nothing",
                   Who::Anyone,
                   [](const fs::path&) {},
                   "",
                   [](const fs::path& folder) {
                     // umask can only be read by setting it, so it is set to 0 and then restored
                     // at once.
                     const mode_t mask = umask(0);
                     umask(mask);
                     EXPECT_EQ(readBytes(folder / "t"), "new");
                     // A new file gets 0666 less the umask: with a mask of 022 that is 0644.
                     EXPECT_EQ(modeOf(folder / "t"), (Regular | 0666) & ~mask);
                   },
                   {"t"}},
    SaveTargetCase{"RegularFile",
                   Who::Anyone,
                   [](const fs::path& folder) { makeFile(folder / "t", "earlier", 0640); },
                   "",
                   [](const fs::path& folder) {
                     EXPECT_EQ(readBytes(folder / "t"), "new");
                     // The file made to replace it keeps the old mode 0640 rather than taking the
                     // umask's.
                     EXPECT_EQ(modeOf(folder / "t"), Regular | 0640);
                   },
                   {"t"}},
    // access(W_OK) decides: the superuser may write any file.
    SaveTargetCase{"ReadOnlyForAUser",
                   Who::NotRoot,
                   [](const fs::path& folder) { makeFile(folder / "t", "earlier", 0444); },
                   "File access denied",
                   [](const fs::path& folder) {
                     // A refused save leaves both the old content and the old mode.
                     EXPECT_EQ(readBytes(folder / "t"), "earlier");
                     EXPECT_EQ(modeOf(folder / "t"), Regular | 0444);
                   },
                   {"t"}},
    SaveTargetCase{"ReadOnlyForRoot",
                   Who::Root,
                   [](const fs::path& folder) { makeFile(folder / "t", "earlier", 0444); },
                   "",
                   [](const fs::path& folder) {
                     // The superuser may write a 0444 file, and the replacement keeps 0444.
                     EXPECT_EQ(readBytes(folder / "t"), "new");
                     EXPECT_EQ(modeOf(folder / "t"), Regular | 0444);
                   },
                   {"t"}},
    SaveTargetCase{"CharacterDevice",
                   Who::Root,
                   [](const fs::path& folder) {
                     // mknod of a character device needs the superuser; the numbers of /dev/null
                     // keep a stray write harmless.
                     ASSERT_EQ(mknod((folder / "t").c_str(), S_IFCHR | 0666, NullDevice), 0);
                   },
                   "это не обычный файл, а символьное устройство",
                   [](const fs::path& folder) {
                     struct stat device {};
                     ASSERT_EQ(lstat((folder / "t").c_str(), &device), 0);
                     // The node at t must still be the same device, not replaced by a regular
                     // file.
                     EXPECT_TRUE(S_ISCHR(device.st_mode));
                     EXPECT_EQ(device.st_rdev, NullDevice);
                   },
                   {"t"}},
    SaveTargetCase{
        "Fifo",
        Who::Anyone,
        [](const fs::path& folder) { ASSERT_EQ(mkfifo((folder / "t").c_str(), 0666), 0); },
        FifoRefused,
        [](const fs::path& folder) { EXPECT_TRUE(S_ISFIFO(modeOf(folder / "t"))); },
        {"t"}},
    SaveTargetCase{"Socket",
                   Who::Anyone,
                   [](const fs::path& folder) { makeSocket(folder / "t"); },
                   "это не обычный файл, а сокет",
                   [](const fs::path& folder) { EXPECT_TRUE(S_ISSOCK(modeOf(folder / "t"))); },
                   {"t"}},
    SaveTargetCase{
        "Folder",
        Who::Anyone,
        [](const fs::path& folder) {
          fs::create_directory(folder / "t");
          // The file inside shows that the folder was neither replaced nor emptied.
          writeBytes(folder / "t/inside", "kept");
        },
        "Is a directory",
        [](const fs::path& folder) { EXPECT_EQ(readBytes(folder / "t/inside"), "kept"); },
        {"t"}},
    // The link stays; the file it points to is replaced, keeping its mode.
    SaveTargetCase{"Symlink",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     // The link's target is relative to the folder holding the link.
                     fs::create_directory(folder / "real");
                     makeFile(folder / "real/a.mla", "earlier", 0604);
                     fs::create_symlink("real/a.mla", folder / "t");
                   },
                   "",
                   [](const fs::path& folder) {
                     // The link's own text stays "real/a.mla"; only the file it points to is new.
                     EXPECT_EQ(fs::read_symlink(folder / "t"), "real/a.mla");
                     EXPECT_EQ(readBytes(folder / "real/a.mla"), "new");
                     EXPECT_EQ(modeOf(folder / "real/a.mla"), Regular | 0604);
                     // Only a.mla stands in real afterwards, so no temporary file is left in the
                     // folder where the new file was made.
                     EXPECT_EQ(namesIn(folder / "real"), std::vector<std::string>{"a.mla"});
                   },
                   {"real", "t"}},
    SaveTargetCase{"DanglingSymlink",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     fs::create_directory(folder / "real");
                     // The link points at a name that does not exist yet.
                     fs::create_symlink("real/new.mla", folder / "t");
                   },
                   "",
                   [](const fs::path& folder) {
                     EXPECT_EQ(fs::read_symlink(folder / "t"), "real/new.mla");
                     // The save creates the file the link names instead of replacing the link.
                     EXPECT_EQ(readBytes(folder / "real/new.mla"), "new");
                     EXPECT_EQ(namesIn(folder / "real"), std::vector<std::string>{"new.mla"});
                   },
                   {"real", "t"}},
    // t -> sub/l2, where sub is a link to deep/inner, so that l2's
    // "../../real/l3" must be read from the folder sub really is;
    // real/l3 -> <folder>/real/a.mla (absolute).
    SaveTargetCase{"SymlinkToASymlink",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     fs::create_directories(folder / "deep/inner");
                     fs::create_directory(folder / "real");
                     makeFile(folder / "real/a.mla", "earlier", 0640);
                     // An absolute target, so resolving must handle both relative and absolute
                     // link texts.
                     fs::create_symlink(folder / "real/a.mla", folder / "real/l3");
                     fs::create_symlink("../../real/l3", folder / "deep/inner/l2");
                     fs::create_directory_symlink("deep/inner", folder / "sub");
                     fs::create_symlink("sub/l2", folder / "t");
                   },
                   "",
                   [](const fs::path& folder) {
                     EXPECT_EQ(fs::read_symlink(folder / "t"), "sub/l2");
                     EXPECT_EQ(fs::read_symlink(folder / "deep/inner/l2"), "../../real/l3");
                     // read_symlink returns the stored absolute text, which equals the built path.
                     EXPECT_EQ(fs::read_symlink(folder / "real/l3"), folder / "real/a.mla");
                     EXPECT_EQ(readBytes(folder / "real/a.mla"), "new");
                     EXPECT_EQ(modeOf(folder / "real/a.mla"), Regular | 0640);
                     // The new file was made in real, the folder of the final target, and left no
                     // leftover there.
                     EXPECT_EQ(namesIn(folder / "real"), (std::vector<std::string>{"a.mla", "l3"}));
                     EXPECT_EQ(namesIn(folder / "deep/inner"), std::vector<std::string>{"l2"});
                   },
                   {"deep", "real", "sub", "t"}},
    SaveTargetCase{"SymlinkCycle",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     // t and u point at each other, so resolving never reaches a file.
                     fs::create_symlink("u", folder / "t");
                     fs::create_symlink("t", folder / "u");
                   },
                   "Too many levels of symbolic links",
                   [](const fs::path& folder) {
                     EXPECT_EQ(fs::read_symlink(folder / "t"), "u");
                     EXPECT_EQ(fs::read_symlink(folder / "u"), "t");
                   },
                   {"t", "u"}},
    SaveTargetCase{"SymlinkToAFifo",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0666), 0);
                     // The link is followed and the fifo behind it refused, so nothing waits on
                     // opening it.
                     fs::create_symlink("fifo", folder / "t");
                   },
                   FifoRefused,
                   [](const fs::path& folder) {
                     EXPECT_EQ(fs::read_symlink(folder / "t"), "fifo");
                     EXPECT_TRUE(S_ISFIFO(modeOf(folder / "fifo")));
                   },
                   {"fifo", "t"}},
    // The price of replacing in one step: the other name keeps the old
    // content.
    SaveTargetCase{"HardLink",
                   Who::Anyone,
                   [](const fs::path& folder) {
                     makeFile(folder / "t", "earlier", 0644);
                     // A second name for the same file, made before the save.
                     fs::create_hard_link(folder / "t", folder / "other");
                   },
                   "",
                   [](const fs::path& folder) {
                     EXPECT_EQ(readBytes(folder / "t"), "new");
                     EXPECT_EQ(readBytes(folder / "other"), "earlier");
                     // The save put a new file under t, so other alone keeps the old one and its
                     // link count drops to 1.
                     EXPECT_EQ(fs::hard_link_count(folder / "other"), 1u);
                   },
                   {"other", "t"}}};

// Every target runs once per way, with names such as "RegularFile_Unnamed"; AsNobody filters by
// such names.
INSTANTIATE_TEST_SUITE_P(Targets, SaveTarget,
                         testing::Combine(testing::ValuesIn(SaveTargets),
                                          testing::Values(NewFileWay::Unnamed, NewFileWay::Named)),
                         [](const testing::TestParamInfo<SaveTarget::ParamType>& testCase) {
                           return std::string(std::get<0>(testCase.param).name) + "_" +
                                  wayName(std::get<1>(testCase.param));
                         });

// Makes the time of the last change of what stands at path 11 minutes ago.
void makeOld(const fs::path& path) {
  // times[0] is the access time and times[1] the modification time; both are set to now minus 660
  // seconds.
  timespec times[2] = {};
  times[0].tv_sec = times[1].tv_sec = std::time(nullptr) - std::time_t{11} * 60;
  // AT_SYMLINK_NOFOLLOW ages a link itself rather than what it points to, which the .g case needs.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

// What a save killed between naming its file and renaming it leaves: only
// such names, of regular files with no other link, are removed, and only
// once no save can still be working on them.
TEST(WriteTextFileAtomically, RemovesOldLeftoversOfItsFolder) {
  TestFolder folder;
  // Every leftover holds "x"; old ones get a modification time 11 minutes back.
  const auto leftover = [&](const std::string& name, bool old) {
    writeBytes(folder / name, "x");
    if (old) makeOld(folder / name);
  };
  leftover(".a.mla.kviral-0123abcd.tmp", true);
  // A leftover of another target: cleanup is not limited to the name being saved.
  leftover(".other name.kviral-zzzzzzzz.tmp", true);
  leftover(".b.mla.kviral-zz99zz99.tmp", false);  // a save may still use it
  leftover(".c.mla.kviral-0123abcd.tmp", true);
  // A second link makes c's leftover a file with two links, so it must stay.
  fs::create_hard_link(folder / ".c.mla.kviral-0123abcd.tmp", folder / "c-copy");
  // The expected names keep d, e, f, g and h: uppercase, no leading dot, seven characters, a
  // symlink and a folder.
  leftover(".d.mla.kviral-0123ABCD.tmp", true);  // not a name a save makes
  leftover("e.mla.kviral-0123abcd.tmp", true);
  leftover(".f.mla.kviral-0123abc.tmp", true);
  // The link's own target exists, so only the link's type keeps it from being removed.
  fs::create_symlink("e.mla.kviral-0123abcd.tmp", folder / ".g.mla.kviral-0123abcd.tmp");
  makeOld(folder / ".g.mla.kviral-0123abcd.tmp");
  fs::create_directory(folder / ".h.mla.kviral-0123abcd.tmp");
  makeOld(folder / ".h.mla.kviral-0123abcd.tmp");

  // Saving a.mla is what triggers the cleanup of the folder.
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "a.mla", "new")), std::nullopt);
  // Of the leftovers only a and "other name" are gone, both old regular files with one link and a
  // matching name.
  EXPECT_EQ(folder.names(),
            (std::vector<std::string>{".b.mla.kviral-zz99zz99.tmp", ".c.mla.kviral-0123abcd.tmp",
                                      ".d.mla.kviral-0123ABCD.tmp", ".f.mla.kviral-0123abc.tmp",
                                      ".g.mla.kviral-0123abcd.tmp", ".h.mla.kviral-0123abcd.tmp",
                                      "a.mla", "c-copy", "e.mla.kviral-0123abcd.tmp"}));
}

// Saves 64 KiB to path in a child process that a file-size limit kills
// while it writes (SIGXFSZ); the signal that ended it, or -1.
int killedWhileWriting(const fs::path& path, NewFileWay way) {
  // The save runs in a child so that SIGXFSZ can kill it without ending the test process.
  const pid_t child = fork();
  if (child == 0) {
    // Core dumps are turned off so the killed child leaves no core file.
    const rlimit noCore{0, 0};
    const rlimit limited{4096, 4096};
    setrlimit(RLIMIT_CORE, &noCore);
    // The default action for SIGXFSZ ends the process, undoing any ignore inherited from the
    // parent.
    std::signal(SIGXFSZ, SIG_DFL);
    // 4096 bytes is far below the 64 KiB written, so the write cannot finish.
    setrlimit(RLIMIT_FSIZE, &limited);
    (void)writeTextFileAtomically(path, std::string(std::size_t{64} * 1024, '7'), way);
    // _exit skips the exit handlers the child inherited from the test process. A save that returns
    // makes the child exit normally, so the caller sees -1.
    _exit(0);
  }
  int status = 0;
  // -1 covers a failed fork, a failed wait and a child that was not killed by a signal.
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFSIGNALED(status)) return -1;
  return WTERMSIG(status);
}

// Killed while it writes, a save leaves the old file, or no file, and
// nothing else.
TEST(WriteTextFileAtomically, ASaveKilledWhileWritingLeavesNothingBehind) {
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier");
  // The kill is tried both on the existing file and on a name not yet taken.
  for (const char* name : {"a.mla", "new.mla"}) {
    EXPECT_EQ(killedWhileWriting(folder / name, NewFileWay::Unnamed), SIGXFSZ) << name;
    EXPECT_EQ(readBytes(folder / "a.mla"), "earlier") << name;
    // With an unnamed new file the kill leaves no name behind, in either case.
    EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"}) << name;
  }
}

// Where the file system cannot make an unnamed file, a killed save leaves
// its hidden file, which a later save into the folder removes once it is old.
TEST(WriteTextFileAtomically, ANamedLeftoverOfAKilledSaveGoesLater) {
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier");
  // With the Named way the new file already has a hidden name when the child dies.
  EXPECT_EQ(killedWhileWriting(folder / "a.mla", NewFileWay::Named), SIGXFSZ);
  EXPECT_EQ(readBytes(folder / "a.mla"), "earlier");
  const std::vector<std::string> names = folder.names();
  ASSERT_EQ(names.size(), 2u);
  const std::string& leftover = names.front();  // '.' sorts first
  // The hidden name is a dot, the target's name, ".kviral-", eight lowercase letters or digits,
  // and ".tmp".
  EXPECT_TRUE(std::regex_match(leftover, std::regex(R"(\.a\.mla\.kviral-[0-9a-z]{8}\.tmp)")))
      << leftover;

  // Young, it may belong to a save still running.
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "b.mla", "b")), std::nullopt);
  EXPECT_TRUE(fs::exists(folder / leftover));
  makeOld(folder / leftover);
  // Once aged past the cutoff, the leftover is removed by the next save.
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "b.mla", "b")), std::nullopt);
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"a.mla", "b.mla"}));
}

// ---- Another user ----

std::string outcomeText(const Result<void>& outcome) {
  // A failure yields only its detail, so outcomes compare as short texts.
  return outcome ? "saved" : outcome.error().detail;
}

TEST(AsNobody, OwnerAndGroupStayWhereTheUserMayKeepThem) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser makes files of another user";
  TestFolder folder;
  // 0777 lets nobody create the new file in the folder.
  ASSERT_EQ(chmod(folder->c_str(), 0777), 0);

  // The superuser gives the new file the old one's owner and group.
  makeFile(folder / "theirs.mla", "earlier", 0640);
  // The old file belongs to nobody, while the save runs as the superuser.
  ASSERT_EQ(chown((folder / "theirs.mla").c_str(), test::Nobody, test::Nobody), 0);
  ASSERT_EQ(failure(writeTextFileAtomically(folder / "theirs.mla", "new")), std::nullopt);
  struct stat theirs {};
  ASSERT_EQ(stat((folder / "theirs.mla").c_str(), &theirs), 0);
  EXPECT_EQ(theirs.st_uid, test::Nobody);
  EXPECT_EQ(theirs.st_gid, test::Nobody);
  // stat follows links and here reads the new file: same owner, group and mode 0640 as the old
  // one.
  EXPECT_EQ(theirs.st_mode, Regular | 0640);
  EXPECT_EQ(readBytes(folder / "theirs.mla"), "new");

  // A user may replace another's file they may write, but not give the
  // new one away; a file they may not write stays, and so does another
  // user's leftover.
  makeFile(folder / "shared.mla", "earlier", 0666);
  makeFile(folder / "private.mla", "earlier", 0644);
  // Root's old leftover; the saves that follow must not remove it.
  writeBytes(folder / ".shared.mla.kviral-00000000.tmp", "root's");
  makeOld(folder / ".shared.mla.kviral-00000000.tmp");
  // asNobody runs the lambda as nobody and returns its text, so both outcomes reach the parent.
  const std::string outcomes = test::asNobody([&] {
    return outcomeText(writeTextFileAtomically(folder / "shared.mla", "new")) + ", " +
           outcomeText(writeTextFileAtomically(folder / "private.mla", "new"));
  });
  // The 0644 file may not be written by nobody, so that save is refused as a denial.
  EXPECT_EQ(outcomes, "saved, File access denied");
  struct stat shared {};
  ASSERT_EQ(stat((folder / "shared.mla").c_str(), &shared), 0);
  // The new file belongs to the user who wrote it; nobody cannot give it to root.
  EXPECT_EQ(shared.st_uid, test::Nobody);
  EXPECT_EQ(shared.st_mode, Regular | 0666);
  EXPECT_EQ(readBytes(folder / "shared.mla"), "new");
  EXPECT_EQ(readBytes(folder / "private.mla"), "earlier");
  // The old root leftover is still present after nobody's saves.
  EXPECT_EQ(folder.names(), (std::vector<std::string>{".shared.mla.kviral-00000000.tmp",
                                                      "private.mla", "shared.mla", "theirs.mla"}));
}

// As the superuser the tests above that depend on permissions ran for it;
// here they run again as nobody. Only tests that make their own folders
// may: nobody may not read the checkout (a clone under /root, or in a 0700
// folder).
TEST(AsNobody, TheSaveTestsHoldForAnUnprivilegedUser) {
  if (geteuid() != 0) GTEST_SKIP() << "already unprivileged: the other tests ran so";
  // Full gtest names, including the instantiation prefix and the way suffix from the name
  // generator above.
  const char* const names[] = {"Targets/SaveTarget.LeavesWhatMustStand/ReadOnlyForAUser_Unnamed",
                               "Targets/SaveTarget.LeavesWhatMustStand/ReadOnlyForAUser_Named",
                               "WriteTextFileAtomically.ReportsAFolderThatCannotBeWritten"};
  std::string filter;
  // gtest's filter takes several patterns joined by ':'.
  for (const char* name : names) filter += (filter.empty() ? "" : ":") + std::string(name);
  // Runs this test program again as nobody, limited to the filtered tests.
  const test::ProgramRun run = test::rerunAsNobody(filter);
  EXPECT_TRUE(run.passed) << run.output;
  for (const char* name : names) {
    // Each name must appear as passed, so a filter that matched nothing cannot pass unnoticed.
    EXPECT_TRUE(test::passedIn(run.output, name)) << name << "\n" << run.output;
  }
}

// A failed save keeps the earlier file as it was and leaves no temporary
// file behind.
struct FailedSaveCase {
  const char* name;
  // A path relative to the test folder, such as "missing/a.mla".
  std::string target;  // inside the test folder
  std::function<void(const fs::path& folder)> prepare;
  // Passed to withFileSizeLimit when not 0.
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
  // Taken after prepare, so the names afterwards must equal exactly what the case set up.
  const std::vector<std::string> namesBefore = folder.names();

  // Large enough to need several writes' worth of a size limit.
  const std::string text(std::size_t{64} * 1024, '7');
  for (const NewFileWay way : {NewFileWay::Unnamed, NewFileWay::Named}) {
    // Tags each failure with the way in use, since both run in one test.
    SCOPED_TRACE(wayName(way));
    std::optional<Error> error;
    const auto save = [&] {
      error = failure(writeTextFileAtomically(folder / failedSave.target, text, way));
    };
    if (failedSave.sizeLimit != 0) {
      withFileSizeLimit(failedSave.sizeLimit, save);
    } else {
      save();
    }

    // Each case gives the same error both ways.
    EXPECT_EQ(error, systemError(failedSave.error));
    // a.mla is never touched, even when it is the failing target.
    EXPECT_EQ(readBytes(folder / "a.mla"), "earlier automaton\r\n");
    EXPECT_EQ(folder.names(), namesBefore);
  }
}

// "FolderIsAFile" saves under a.mla, which is a file, so the system reports "Not a directory".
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
  // Root ignores the folder's missing write permission, so the case would not fail.
  if (geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
  TestFolder folder;
  writeBytes(folder / "a.mla", "earlier");
  // 0500 keeps the folder readable and listable but lets no file be made in it.
  ASSERT_EQ(chmod(folder->c_str(), 0500), 0);
  EXPECT_EQ(failure(writeTextFileAtomically(folder / "a.mla", "new")),
            systemError("File access denied"));
  // Write permission comes back so the folder can be checked and removed normally.
  chmod(folder->c_str(), 0700);
  EXPECT_EQ(readBytes(folder / "a.mla"), "earlier");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"});
}

TEST(SaveAutomatonFile, AFailedSaveKeepsTheSavedAutomatonAndNamesTheFile) {
  TestFolder folder;
  const fs::path path = folder / "a.mla";
  Workspace workspace = Workspace::atStart();
  // A default workspace is saved first to learn how large a saved automaton is.
  ASSERT_EQ(failure(saveAutomatonFile(workspace, AutomatonId::Mealy, path)), std::nullopt);
  const std::string saved = readBytes(path);

  // A full table of MaxTableSize by MaxTableSize cells, each {33, 33}, gives a much longer text.
  workspace.mealy = test::makeMealy(
      MaxTableSize, test::MealyRows(MaxTableSize, std::vector<MealyCell>(MaxTableSize, {33, 33})));
  std::optional<Error> error;
  // Ten bytes more than the first save leaves room for the old size only, so the larger save fails
  // part way.
  withFileSizeLimit(saved.size() + 10, [&] {
    error = failure(saveAutomatonFile(workspace, AutomatonId::Mealy, path));
  });
  // saveAutomatonFile adds the save prefix and the quoted path to the writer's bare detail.
  EXPECT_EQ(error, (Error{"Не удалось сохранить файл \"" + path.string() + "\": File too large",
                          "File too large"}));
  // The file keeps the bytes of the first save, and no temporary name is left beside it.
  EXPECT_EQ(readBytes(path), saved);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"a.mla"});
}

}  // namespace
}  // namespace kviral
