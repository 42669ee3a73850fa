// Answers the window's message boxes and file dialogs without a person and
// records what was asked.
#pragma once

#include <QList>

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
    return NextOpenPath;
  }
  QString SaveFile(const TFileDialogRequest& Request) override {
    SaveRequests.push_back(Request);
    return NextSavePath;
  }

  QList<TShownMessage> Messages;
  TMessageAnswer YesNoAnswer = TMessageAnswer::Yes;
  QList<TFileDialogRequest> OpenRequests;
  QList<TFileDialogRequest> SaveRequests;
  QString NextOpenPath;  // empty: the user cancels
  QString NextSavePath;
};

}  // namespace kviral
