#include "ui/dialogs/about.h"

#include <QPalette>
#include <QShowEvent>
#include <QStyle>

#include "ui/dialogs/about_text.h"
#include "ui/dialogs/click_filter.h"
#include "ui/dialogs/url_opener.h"
#include "ui/dialogs/window_setup.h"
#include "ui_about.h"

namespace kviral {

namespace {

void MakeLink(QLabel& Label) {
  QFont Font = SansFont(11, true);
  Font.setUnderline(true);
  Label.setFont(Font);
  QPalette Palette = Label.palette();
  Palette.setColor(QPalette::WindowText, Qt::blue);
  Label.setPalette(Palette);
  Label.setCursor(Qt::PointingHandCursor);
  Label.adjustSize();
}

}  // namespace

TfmAbout::TfmAbout(IUrlOpener& Opener, QWidget* Parent)
    : QDialog(Parent), ui(std::make_unique<Ui::TfmAbout>()), Opener(Opener) {
  InitDialogResources();
  ui->setupUi(this);
  setObjectName(QStringLiteral("fmAbout"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(353, 288);
  setModal(true);

  setFont(SansFont(11));
  ui->lbTitle->setFont(SansFont(24, true));
  ui->lbVersionInfo->setFont(SansFont(13));
  ui->lbVersionInfo->setText(VersionLine());
  ui->lbVelmorLogo->setFont(CondensedFont(19, true));
  // The description's lines were broken for a narrow font: keep them whole.
  ui->memAbout->setFont(CondensedFont(11));
  ui->memAbout->document()->setDocumentMargin(2);
  ui->memAbout->setPlainText(AboutLines().join(QLatin1Char('\n')));
  ui->bbOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  MakeLink(*ui->lbSite);
  MakeLink(*ui->lbemail);

  connect(ui->bbOk, &QPushButton::clicked, this, &TfmAbout::bbOkClick);
  auto* Clicks = new TClickFilter(this);
  Clicks->Watch(ui->lbSite);
  Clicks->Watch(ui->lbemail);
  connect(Clicks, &TClickFilter::Clicked, this, [this](QWidget* Label) {
    if (Label == ui->lbSite) {
      lbSiteClick();
    } else {
      lbemailClick();
    }
  });
}

TfmAbout::~TfmAbout() = default;

QUrl TfmAbout::SiteUrl() const {
  return QUrl(ui->lbSite->statusTip());
}

QUrl TfmAbout::EmailUrl() const {
  return QUrl(QStringLiteral("mailto:") + ui->lbemail->statusTip());
}

void TfmAbout::bbOkClick() {
  accept();
}

void TfmAbout::lbSiteClick() {
  Opener.OpenUrl(SiteUrl());
}

void TfmAbout::lbemailClick() {
  Opener.OpenUrl(EmailUrl());
}

void TfmAbout::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (Event->spontaneous()) return;
  CenterOnScreen(*this);
  ui->memAbout->moveCursor(QTextCursor::Start);
  ui->bbOk->setFocus();
}

}  // namespace kviral
