// The program's own window for its help page, for a desktop that cannot open
// the page in a browser: Qt's rich-text browser shows the page with its
// pictures, and its links within the page work.
#pragma once

#include <QDialog>
#include <QUrl>

class QTextBrowser;

namespace kviral {

class HelpWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(HelpWindow)

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  // Shows the page at page (a local file), titled as the page is, and
  // brings the window to the front.
  void showPage(const QUrl& page);

  QTextBrowser& browser() const { return *m_browser; }

 private:
  QTextBrowser* m_browser;
};

}  // namespace kviral
