#include "ui/dialogs/about_dialog.h"

#include <QPalette>
#include <QShowEvent>
#include <QStyle>

#include "ui/common/click_filter.h"
#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"
#include "ui/common/url_opener.h"
#include "ui/common/user_dialogs.h"
#include "ui/common/window_look.h"
#include "ui/dialogs/about_text.h"
#include "ui/dialogs/dialog_resources.h"
#include "ui_about_dialog.h"

namespace kviral {

namespace {

void makeLink(QLabel& label) {
  QFont font = sansFont(11, true);
  font.setUnderline(true);
  label.setFont(font);
  // The desktop's link colour, read on the dialog's own background.
  QPalette palette = label.palette();
  palette.setColor(QPalette::WindowText,
                   readableOn(palette.color(QPalette::Link), palette.color(QPalette::Window)));
  label.setPalette(palette);
  label.setCursor(Qt::PointingHandCursor);
  label.adjustSize();
}

}  // namespace

AboutDialog::AboutDialog(UrlOpener& opener, UserDialogs& dialogs, QWidget* parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::AboutDialog>()),
      m_opener(opener),
      m_dialogs(dialogs) {
  initDialogResources();
  m_ui->setupUi(this);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(353, 288);
  setModal(true);

  setFont(sansFont(11));
  m_ui->lbTitle->setFont(sansFont(24, true));
  m_ui->lbVersionInfo->setFont(sansFont(13));
  m_ui->lbVersionInfo->setText(versionLine());
  m_ui->lbVelmorLogo->setFont(condensedFont(19, true));
  // The description's lines were broken for a narrow font: keep them whole.
  m_ui->memAbout->setFont(condensedFont(11));
  m_ui->memAbout->document()->setDocumentMargin(2);
  m_ui->memAbout->setPlainText(aboutLines().join(QLatin1Char('\n')));
  m_ui->bbOk->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
  makeLink(*m_ui->lbSite);
  makeLink(*m_ui->lbemail);

  connect(m_ui->bbOk, &QPushButton::clicked, this, &AboutDialog::accept);
  auto* clicks = new ClickFilter(this);
  clicks->watch(m_ui->lbSite);
  clicks->watch(m_ui->lbemail);
  connect(clicks, &ClickFilter::clicked, this,
          [this](QWidget* label) { openLink(label == m_ui->lbSite ? siteUrl() : emailUrl()); });
}

void AboutDialog::openLink(const QUrl& url) {
  if (m_opener.openUrl(url)) return;
  const bool email = url.scheme() == QLatin1String("mailto");
  const QString text =
      email ? qtr("Не удалось открыть почтовую программу. Адрес почты:\n%1").arg(url.path())
            : qtr("Не удалось открыть сайт в браузере. Адрес сайта:\n%1").arg(url.toString());
  m_dialogs.messageBox(windowTitle(), text, MessageIcon::Information, MessageButtons::Ok);
}

AboutDialog::~AboutDialog() = default;

QUrl AboutDialog::siteUrl() const {
  return QUrl(m_ui->lbSite->statusTip());
}

QUrl AboutDialog::emailUrl() const {
  return QUrl(QStringLiteral("mailto:") + m_ui->lbemail->statusTip());
}

void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  centerOnScreen(*this);
  m_ui->memAbout->moveCursor(QTextCursor::Start);
  m_ui->bbOk->setFocus();
}

}  // namespace kviral
