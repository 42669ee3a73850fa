// The program's window under the Fusion style and a dark palette, as a
// desktop with a dark theme shows it: for looking at the window (and
// taking its pictures) where no such desktop is at hand. Not a test.
//
//   dark_window [FILE]
#include <QApplication>
#include <QStyleFactory>

#include "tests/ui/dark_palette.h"
#include "ui/window/program_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(kviral::test::darkPalette());
  return kviral::runProgramWindow();
}
