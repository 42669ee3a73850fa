// The program's own window for its help page: Qt's rich-text browser shows
// the page with its pictures and its links within the page, Ctrl+F finds a
// text in it, and Esc closes the search, then the window. The page is a
// local file, so it is shown here always: a desktop that says it opened a
// file may have nothing to show it with.
#pragma once

#include <QDialog>
#include <QUrl>

class QLineEdit;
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
  QLineEdit& findBox() const { return *m_find; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void openFindBox();
  // Finds the box's text from the selection on, forward or back, going
  // round the page's end; the box is marked when the page has no such text.
  void findNext(bool backward);

  QTextBrowser* m_browser;
  QLineEdit* m_find;
};

}  // namespace kviral
