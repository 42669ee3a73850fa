#include "ui/dialogs/help_window.h"

#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/window_look.h"

namespace kviral {

namespace {

// Room for the page's widest picture and table.
constexpr int Width = 900;
constexpr int Height = 700;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), m_browser(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("fmHelp"));
  // A window of its own, which the user may enlarge, not a box.
  setWindowFlags(Qt::Window);
  m_browser->setObjectName(QStringLiteral("tbHelp"));
  // Addresses outside the page go to the desktop, when it can open them.
  m_browser->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_browser);
  resize(Width, Height);
}

void HelpWindow::showPage(const QUrl& page) {
  if (m_browser->source() != page) m_browser->setSource(page);
  setWindowTitle(m_browser->documentTitle());
  if (!isVisible()) {
    show();
    centerOnScreen(*this);
  }
  raise();
  activateWindow();
}

}  // namespace kviral
