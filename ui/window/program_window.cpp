#include "ui/window/program_window.h"

#include <QApplication>
#include <QTimer>
#include <QTranslator>

#include "ui/common/qt_texts.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"
#include "ui/window/main_window.h"

namespace kviral {

int runProgramWindow() {
  QApplication::setApplicationName(QStringLiteral("КВИРАЛ"));
  // The desktop entry the window belongs to, for its icon and name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.example.kviral"));

  const std::string language =
      useTranslations(QCoreApplication::applicationDirPath().toStdString());
  QTranslator qtTexts;
  installQtTexts(qtTexts, language);
  GettextTranslator programTexts;
  QCoreApplication::installTranslator(&programTexts);

  QtUserDialogs dialogs;
  MainWindow window(dialogs);
  dialogs.setParent(&window);
  window.show();
  // Qt has taken its own options out already.
  if (const QStringList files = QCoreApplication::arguments().mid(1); !files.isEmpty())
    QTimer::singleShot(0, &window, [&window, files] { window.openFiles(files); });
  return QApplication::exec();
}

}  // namespace kviral
