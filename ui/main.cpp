// КВИРАЛ: converts and minimises Mealy and Moore automata.
//
//   kviral [FILE]   FILE (*.mla, *.mra or any other format the load
//                   command reads) is loaded as that command loads it,
//                   once the window is shown.
#include <QApplication>
#include <QTimer>
#include <QTranslator>

#include "files/text_file.h"
#include "graphs/work_folder.h"
#include "ui/common/qt_texts.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  kviral::failWritesPastTheFileSizeLimit();
  QApplication application(argc, argv);
  // Work folders of runs that were killed: nothing else removes them.
  kviral::removeAbandonedWorkFolders();
  QApplication::setApplicationName(QStringLiteral("КВИРАЛ"));
  // The desktop entry the window belongs to, for its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kviral"));

  const std::string language =
      kviral::useTranslations(QCoreApplication::applicationDirPath().toStdString());
  QTranslator qtTexts;
  kviral::installQtTexts(qtTexts, language);
  kviral::GettextTranslator programTexts;
  QCoreApplication::installTranslator(&programTexts);

  kviral::QtUserDialogs dialogs;
  kviral::MainWindow window(dialogs);
  dialogs.setParent(&window);
  window.show();
  // Qt has taken its own options out already.
  if (const QStringList files = QCoreApplication::arguments().mid(1); !files.isEmpty())
    QTimer::singleShot(0, &window, [&window, files] { window.openFiles(files); });
  return QApplication::exec();
}
