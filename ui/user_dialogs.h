// The one way the main window talks to the user through modal boxes: message
// boxes and file dialogs. The program uses the Qt implementation below; tests
// put in one that records the requests and answers them without a person.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace kviral {

enum class TMessageIcon { Information, Question, Warning, Error };
enum class TMessageButtons { Ok, YesNo };
enum class TMessageAnswer { Ok, Yes, No };

// What a file dialog shows. Filters are "description (patterns)" entries in
// the order of the list; SelectedFilter indexes that list from 0.
struct TFileDialogRequest {
  QString Title;
  QString Directory;  // the folder it opens in; empty lets the system choose
  QStringList Filters;
  int SelectedFilter = 0;
  QString DefaultSuffix;  // without the dot, added when the name has none
};

class IUserDialogs {
 public:
  virtual ~IUserDialogs() = default;

  virtual TMessageAnswer MessageBox(const QString& Title, const QString& Text, TMessageIcon Icon,
                                    TMessageButtons Buttons) = 0;
  // The chosen path, or empty when the user cancelled. The open dialog only
  // accepts an existing file; the save dialog asks before overwriting one.
  virtual QString OpenFile(const TFileDialogRequest& Request) = 0;
  virtual QString SaveFile(const TFileDialogRequest& Request) = 0;
};

// QMessageBox and QFileDialog, modal to Parent.
class TQtUserDialogs final : public IUserDialogs {
 public:
  explicit TQtUserDialogs(QWidget* Parent = nullptr) : Parent(Parent) {}
  void SetParent(QWidget* NewParent) { Parent = NewParent; }

  TMessageAnswer MessageBox(const QString& Title, const QString& Text, TMessageIcon Icon,
                            TMessageButtons Buttons) override;
  QString OpenFile(const TFileDialogRequest& Request) override;
  QString SaveFile(const TFileDialogRequest& Request) override;

  // The settings the two file dialogs run with.
  static void PrepareOpenDialog(QFileDialog& Dialog, const TFileDialogRequest& Request);
  static void PrepareSaveDialog(QFileDialog& Dialog, const TFileDialogRequest& Request);

 private:
  QWidget* Parent;
};

}  // namespace kviral
