// Answers the window's message boxes and file dialogs without a person and
// records what was asked.
#pragma once

#include <QList>
#include <QStringList>

#include "ui/user_dialogs.h"

namespace kviral {

struct TShownMessage {
  QString Title;
  QString Text;
  TMessageIcon Icon;
  TMessageButtons Buttons;
};

class TFakeUserDialogs final : public IUserDialogs {
 public:
  TMessageAnswer MessageBox(const QString& Title, const QString& Text, TMessageIcon Icon,
                            TMessageButtons Buttons) override {
    Messages.push_back({Title, Text, Icon, Buttons});
    return Buttons == TMessageButtons::Ok ? TMessageAnswer::Ok : YesNoAnswer;
  }
  QString OpenFile(const TFileDialogRequest& Request) override {
    OpenRequests.push_back(Request);
    return OpenPaths.isEmpty() ? QString() : OpenPaths.takeFirst();
  }
  QString SaveFile(const TFileDialogRequest& Request) override {
    SaveRequests.push_back(Request);
    return SavePaths.isEmpty() ? QString() : SavePaths.takeFirst();
  }

  QList<TShownMessage> Messages;
  TMessageAnswer YesNoAnswer = TMessageAnswer::Yes;
  QList<TFileDialogRequest> OpenRequests;
  QList<TFileDialogRequest> SaveRequests;
  // The paths the file dialogs answer with, one per dialog; an empty or
  // missing one cancels.
  QStringList OpenPaths;
  QStringList SavePaths;
};

}  // namespace kviral
