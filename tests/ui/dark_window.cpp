// The program's window under the Fusion style and a dark palette, as a
// desktop with a dark theme shows it: for looking at the window (and
// taking its pictures) where no such desktop is at hand. Not a test.
//
//   dark_window [FILE]
#include <QApplication>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include "tests/ui/dark_palette.h"
#include "ui/common/qt_texts.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"
#include "ui/window/main_window.h"

int main(int argc, char* argv[]) {
  QApplication application(argc, argv);
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  QApplication::setPalette(kviral::test::darkPalette());

  QTranslator qtTexts;
  kviral::installQtRussianTexts(qtTexts);
  kviral::useTranslations(QCoreApplication::applicationDirPath().toStdString());
  kviral::GettextTranslator programTexts;
  QCoreApplication::installTranslator(&programTexts);

  kviral::QtUserDialogs dialogs;
  kviral::MainWindow window(dialogs);
  dialogs.setParent(&window);
  window.show();
  if (const QStringList files = QCoreApplication::arguments().mid(1); !files.isEmpty())
    QTimer::singleShot(0, &window, [&window, files] { window.openFiles(files); });
  return QApplication::exec();
}
