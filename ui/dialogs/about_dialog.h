// The about box fmAbout: what the program does, its version, and the
// maker's web site and e-mail address as links.
#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

namespace Ui {
class AboutDialog;
}

namespace kviral {

class UrlOpener;

class AboutDialog final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AboutDialog)

 public:
  // Links are opened through opener, which must outlive the box.
  explicit AboutDialog(UrlOpener& opener, QWidget* parent = nullptr);
  ~AboutDialog() override;

  // The link targets: lbSite's hint, and "mailto:" with lbemail's hint.
  QUrl siteUrl() const;
  QUrl emailUrl() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::unique_ptr<Ui::AboutDialog> m_ui;
  UrlOpener& m_opener;
};

}  // namespace kviral
