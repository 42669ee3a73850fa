// КВИРАЛ: converts and minimises Mealy and Moore automata.
#include <QApplication>
#include <QTranslator>

#include "ui/common/user_dialogs.h"
#include "ui/main_window.h"
#include "ui/qt_texts.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("КВИРАЛ"));

  QTranslator qtTexts;
  kviral::installQtRussianTexts(qtTexts);

  kviral::QtUserDialogs dialogs;
  kviral::MainWindow window(dialogs);
  dialogs.setParent(&window);
  window.show();
  return QApplication::exec();
}
