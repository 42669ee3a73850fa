#include "ui/window/window_texts.h"

#include "report/user_texts.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"

namespace kviral {

bool reportNotBuilt(UserDialogs& dialogs, const Workspace& workspace, AutomatonId id) {
  if (workspace.isBuilt(id)) return false;
  const std::string text = kviral::tr("%1. Сохранять и рисовать нечего.",
                                      {notBuiltText(kviral::tr(infoOf(id).title), Needer::ForIt)});
  dialogs.messageBox(qtr(ProgramTitle), toQString(text), MessageIcon::Warning, MessageButtons::Ok);
  return true;
}

void showErrorBox(UserDialogs& dialogs, const QString& text) {
  dialogs.messageBox(qtr(ProgramTitle), QString::fromStdString(withFullStop(text.toStdString())),
                     MessageIcon::Error, MessageButtons::Ok);
}

void showErrorBox(UserDialogs& dialogs, const Error& error) {
  showErrorBox(dialogs, QString::fromStdString(error.message));
}

}  // namespace kviral
