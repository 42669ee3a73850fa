// The about box: what the program does, its version, and the
// maker's web site and e-mail address as links. A link the desktop cannot
// open is shown in a message box, where the address can be copied.
#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

namespace Ui {
class AboutDialog;
}

namespace kviral {

class UrlOpener;
class UserDialogs;

class AboutDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AboutDialog)

 public:
  // Links are opened through opener, and the addresses it could not open
  // shown through dialogs; both must outlive the box.
  AboutDialog(UrlOpener& opener, UserDialogs& dialogs, QWidget* parent = nullptr);
  ~AboutDialog() override;

  // The link targets: lbSite's hint, and "mailto:" with lbemail's hint.
  QUrl siteUrl() const;
  QUrl emailUrl() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void openLink(const QUrl& url);

  std::unique_ptr<Ui::AboutDialog> m_ui;
  UrlOpener& m_opener;
  UserDialogs& m_dialogs;
};

}  // namespace kviral
