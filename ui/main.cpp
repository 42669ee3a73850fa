// КВИРАЛ: converts and minimises Mealy and Moore automata.
//
//   kviral [FILE]   FILE (*.mla, *.mra or any other format the load
//                   command reads) is loaded as that command loads it,
//                   once the window is shown.
#include <QApplication>

#include "files/text_file.h"
#include "graphs/work_folder.h"
#include "ui/window/program_window.h"

int main(int argc, char* argv[]) {
  kviral::failWritesPastTheFileSizeLimit();
  QApplication application(argc, argv);
  // Work folders of runs that were killed: nothing else removes them.
  kviral::removeAbandonedWorkFolders();
  return kviral::runProgramWindow();
}
