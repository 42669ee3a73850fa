// The about box: what the program does, its version, and the maker's web site
// and e-mail address as links.
#pragma once

#include <QDialog>
#include <QUrl>
#include <memory>

namespace Ui {
class TfmAbout;
}

namespace kviral {

class IUrlOpener;

class TfmAbout final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TfmAbout)

 public:
  // Links are opened through Opener, which must outlive the box.
  explicit TfmAbout(IUrlOpener& Opener, QWidget* Parent = nullptr);
  ~TfmAbout() override;

  // The link targets: lbSite's hint, and "mailto:" with lbemail's hint.
  QUrl SiteUrl() const;
  QUrl EmailUrl() const;

 public slots:
  void bbOkClick();
  void lbSiteClick();
  void lbemailClick();

 protected:
  void showEvent(QShowEvent* Event) override;

 private:
  std::unique_ptr<Ui::TfmAbout> ui;
  IUrlOpener& Opener;
};

}  // namespace kviral
