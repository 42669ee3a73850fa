// КВИРАЛ: converts and minimises Mealy and Moore automata.
#include <QApplication>
#include <QTranslator>

#include "ui/dialogs/about.h"
#include "ui/dialogs/full_screen_graph.h"
#include "ui/dialogs/input_output_word.h"
#include "ui/dialogs/url_opener.h"
#include "ui/main_window.h"
#include "ui/qt_texts.h"
#include "ui/user_dialogs.h"

int main(int argc, char* argv[]) {
  QApplication Application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("КВИРАЛ"));

  QTranslator QtTexts;
  kviral::InstallQtRussianTexts(QtTexts);

  // The windows, each once and in this order; the first is the main window
  // and the others are its modal windows.
  kviral::TQtUserDialogs Dialogs;
  kviral::TDesktopUrlOpener UrlOpener;
  kviral::TMainWindowSetup Setup;
  Setup.UrlOpener = &UrlOpener;
  kviral::TfmStateMachine fmStateMachine(Dialogs, Setup);
  Dialogs.SetParent(&fmStateMachine);
  kviral::TfmInputOutputWord fmInputOutputWord(fmStateMachine.GetWorkspace().Mealy, Dialogs,
                                               &fmStateMachine);
  kviral::TfmFullScreenGraph fmFullScreenGraph(&fmStateMachine);
  kviral::TfmAbout fmAbout(UrlOpener, &fmStateMachine);
  fmStateMachine.SetWindows(fmInputOutputWord, fmFullScreenGraph, fmAbout);

  fmStateMachine.show();
  return QApplication::exec();
}
