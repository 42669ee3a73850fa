#include "ui/user_dialogs.h"

#include <QFileDialog>
#include <QMessageBox>

namespace kviral {

namespace {

QMessageBox::Icon BoxIcon(TMessageIcon Icon) {
  switch (Icon) {
    case TMessageIcon::Information:
      return QMessageBox::Information;
    case TMessageIcon::Question:
      return QMessageBox::Question;
    case TMessageIcon::Warning:
      return QMessageBox::Warning;
    case TMessageIcon::Error:
      return QMessageBox::Critical;
  }
  return QMessageBox::NoIcon;
}

// Both dialogs share the settings of the program: resizable, no read-only
// box (Qt has none), the filter the request selects.
void PrepareFileDialog(QFileDialog& Dialog, const TFileDialogRequest& Request) {
  Dialog.setWindowTitle(Request.Title);
  if (!Request.Directory.isEmpty()) Dialog.setDirectory(Request.Directory);
  Dialog.setNameFilters(Request.Filters);
  if (Request.SelectedFilter >= 0 && Request.SelectedFilter < Request.Filters.size())
    Dialog.selectNameFilter(Request.Filters[Request.SelectedFilter]);
  Dialog.setDefaultSuffix(Request.DefaultSuffix);
  Dialog.setSizeGripEnabled(true);
}

QString RunFileDialog(QFileDialog& Dialog) {
  if (Dialog.exec() != QDialog::Accepted) return {};
  const QStringList Files = Dialog.selectedFiles();
  return Files.isEmpty() ? QString() : Files.first();
}

}  // namespace

TMessageAnswer TQtUserDialogs::MessageBox(const QString& Title, const QString& Text,
                                          TMessageIcon Icon, TMessageButtons Buttons) {
  const bool YesNo = Buttons == TMessageButtons::YesNo;
  QMessageBox Box(BoxIcon(Icon), Title, Text,
                  YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, Parent);
  if (YesNo) Box.setDefaultButton(QMessageBox::Yes);
  const int Pressed = Box.exec();
  if (!YesNo) return TMessageAnswer::Ok;
  return Pressed == QMessageBox::Yes ? TMessageAnswer::Yes : TMessageAnswer::No;
}

void TQtUserDialogs::PrepareOpenDialog(QFileDialog& Dialog, const TFileDialogRequest& Request) {
  PrepareFileDialog(Dialog, Request);
  Dialog.setAcceptMode(QFileDialog::AcceptOpen);
  Dialog.setFileMode(QFileDialog::ExistingFile);
}

// Qt asks before overwriting an existing file unless told not to.
void TQtUserDialogs::PrepareSaveDialog(QFileDialog& Dialog, const TFileDialogRequest& Request) {
  PrepareFileDialog(Dialog, Request);
  Dialog.setAcceptMode(QFileDialog::AcceptSave);
  Dialog.setFileMode(QFileDialog::AnyFile);
}

QString TQtUserDialogs::OpenFile(const TFileDialogRequest& Request) {
  QFileDialog Dialog(Parent);
  PrepareOpenDialog(Dialog, Request);
  return RunFileDialog(Dialog);
}

QString TQtUserDialogs::SaveFile(const TFileDialogRequest& Request) {
  QFileDialog Dialog(Parent);
  PrepareSaveDialog(Dialog, Request);
  return RunFileDialog(Dialog);
}

}  // namespace kviral
