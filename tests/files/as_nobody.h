// Checks that depend on permissions mean nothing for the superuser, and CI
// runs as root: these run them as nobody (user and group 65534, no other
// groups) instead of skipping them.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/files/test_folder.h"

namespace kviral::test {

constexpr uid_t Nobody = 65534;

// Runs action in a child process as nobody and gives back the text it
// returned.
inline std::string asNobody(const std::function<std::string()>& action) {
  int ends[2];
  if (pipe(ends) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    std::string result = "could not become nobody";
    if (setgroups(0, nullptr) == 0 && setresgid(Nobody, Nobody, Nobody) == 0 &&
        setresuid(Nobody, Nobody, Nobody) == 0) {
      result = action();
    }
    const ssize_t written = write(ends[1], result.data(), result.size());
    _exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(ends[1]);
  std::string result;
  char buffer[256];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof(buffer))) > 0;) {
    result.append(buffer, static_cast<std::size_t>(got));
  }
  close(ends[0]);
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    result += " (the child failed)";
  }
  return result;
}

struct ProgramRun {
  bool passed;
  std::string output;
};

// Runs this test program again as nobody through setpriv, as an
// administrator would, with a gtest filter; from a copy that nobody may run
// wherever the build lives.
inline ProgramRun rerunAsNobody(const std::string& filter) {
  TestFolder folder;
  std::filesystem::permissions(*folder, std::filesystem::perms(0755));
  const std::filesystem::path program = folder / "program";
  std::filesystem::copy_file("/proc/self/exe", program);
  const std::string command = "setpriv --reuid=65534 --regid=65534 --clear-groups " +
                              program.string() + " '--gtest_filter=" + filter + "' 2>&1";
  std::FILE* child = popen(command.c_str(), "r");
  if (child == nullptr) return {false, "cannot run " + command};
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof(buffer), child)) > 0;) {
    output.append(buffer, got);
  }
  const int status = pclose(child);
  return {WIFEXITED(status) && WEXITSTATUS(status) == 0, output};
}

// Whether output reports test as run and passed.
inline bool passedIn(const std::string& output, const std::string& test) {
  return output.find("[       OK ] " + test + " (") != std::string::npos;
}

}  // namespace kviral::test
