// The page "Пояснение": the explanation of the last processing run
// (files/explanation.h) as an HTML view, and saving it as an HTML page or a
// LaTeX document, the filter chosen in the save dialog deciding which.
#pragma once

#include "files/explanation.h"
#include "ui/common/user_dialogs.h"

class QTextBrowser;

namespace kviral {

class ExplanationPage {
 public:
  // The filters of the save dialog, in this order.
  enum Filter { HtmlFilter, LatexFilter };

  // view and dialogs must outlive the page.
  ExplanationPage(QTextBrowser& view, UserDialogs& dialogs);

  // Shows the explanation of the run trace recorded.
  void show(const ProcessTrace& trace);
  // Asks for a file and writes the explanation to it. False only when the
  // writing failed (the user has been told); a cancel is no failure.
  bool save();

  const Explanation& explanation() const { return m_explanation; }
  const FileDialogRequest& saveDialog() const { return m_save; }

 private:
  QTextBrowser& m_view;
  UserDialogs& m_dialogs;
  FileDialogRequest m_save;
  Explanation m_explanation;
};

}  // namespace kviral
