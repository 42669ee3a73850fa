// kviral-cli: the automaton commands without the window, for scripts.
#include <QCoreApplication>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "files/text_file.h"
#include "graphs/work_folder.h"
#include "translation/translation.h"

int main(int argc, char** argv) {
  kviral::failWritesPastTheFileSizeLimit();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const QCoreApplication application(argc, argv);
  kviral::useTranslations(QCoreApplication::applicationDirPath().toStdString());
  // Work folders of runs that were killed: nothing else removes them.
  kviral::removeAbandonedWorkFolders();
  const kviral::ExitCode code = kviral::runCli(
      args, std::cout, std::cerr, QCoreApplication::applicationDirPath().toStdString());
  std::cout.flush();
  return static_cast<int>(code);
}
