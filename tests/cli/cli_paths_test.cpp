// kviral-cli run as a program: names that are not UTF-8 reach the files as
// the bytes the system gave, whatever the program does with them on the way
// (Qt's own argument list would have replaced them); limits the system sets
// on the process fail a save as any other write error does.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/files/test_folder.h"

namespace {

namespace fs = std::filesystem;
using kviral::test::readBytes;
using kviral::test::TestFolder;

// Runs kviral-cli with args, its stdout and stderr into files of folder; the
// exit code, or -1 when it did not exit normally. fileSizeLimit: ulimit -f
// in bytes, 0 for none.
int runProgram(const std::vector<std::string>& args, const fs::path& folder,
               rlim_t fileSizeLimit = 0) {
  const pid_t child = fork();
  if (child == 0) {
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    if (fileSizeLimit != 0 && setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(125);
    const std::string out = (folder / "stdout").string();
    const std::string err = (folder / "stderr").string();
    if (std::freopen(out.c_str(), "w", stdout) == nullptr ||
        std::freopen(err.c_str(), "w", stderr) == nullptr) {
      _exit(126);
    }
    std::vector<char*> argv{const_cast<char*>(KVIRAL_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(KVIRAL_CLI, argv.data());
    _exit(127);
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

TEST(CliProgram, ProcessKeepsNamesThatAreNotUtf8) {
  TestFolder folder;
  fs::create_directory(folder / "run");
  const fs::path input = folder / "\xd0\xb2\xff.mla";
  kviral::test::writeBytes(input, readBytes(kviral::test::testData("files/mealy_example.mla")));
  const fs::path out = folder / "out\xfe";

  EXPECT_EQ(runProgram({"process", input.string(), out.string()}, folder / "run"), 0)
      << readBytes(folder / "run/stderr");
  EXPECT_EQ(readBytes(folder / "run/stderr"), "");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"out\xfe", "run", "\xd0\xb2\xff.mla"}));
  EXPECT_EQ(readBytes(out / "mealy.mla"), readBytes(input));
  for (const char* name : {"moore.mra", "min-mealy.mla", "min-moore.mra"}) {
    EXPECT_TRUE(fs::is_regular_file(out / name)) << name;
  }

  // An error names the file by the same bytes.
  const fs::path missing = folder / "missing\xff.mla";
  EXPECT_EQ(runProgram({"process", missing.string(), out.string()}, folder / "run"), 2);
  EXPECT_EQ(readBytes(folder / "run/stderr"), "kviral-cli: Не удалось загрузить файл \"" +
                                                  missing.string() +
                                                  "\": No such file or directory.\n");
}

// Past ulimit -f the save fails with the system's words, instead of the
// process dying of SIGXFSZ; the earlier file stays and nothing is left.
TEST(CliProgram, ASavePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
  TestFolder folder;
  fs::create_directory(folder / "run");
  const fs::path target = folder / "big.json";
  kviral::test::writeBytes(target, "earlier");
  // The JSON of 57 states is far longer than 512 bytes, the message shorter.
  EXPECT_EQ(runProgram({"export", kviral::test::testData("files/protocol57.mla").string(),
                        target.string()},
                       folder / "run", 512),
            2);
  EXPECT_EQ(readBytes(folder / "run/stderr"),
            "kviral-cli: Не удалось сохранить файл \"" + target.string() + "\": File too large.\n");
  EXPECT_EQ(readBytes(target), "earlier");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"big.json", "run"}));
}

}  // namespace
