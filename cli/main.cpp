// kviral-cli: the automaton commands without the window, for scripts.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/commands.h"

int main(int argc, char** argv) {
  const std::vector<std::string> Args(argv + 1, argv + argc);
  const QCoreApplication Application(argc, argv);
  const kviral::TExitCode Code = kviral::RunCli(
      Args, std::cout, std::cerr, QCoreApplication::applicationDirPath().toStdString());
  std::cout.flush();
  return static_cast<int>(Code);
}
