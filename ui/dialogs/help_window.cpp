#include "ui/dialogs/help_window.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QShortcut>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/qt_translation.h"
#include "ui/common/readable_colour.h"
#include "ui/common/window_look.h"

namespace kviral {

namespace {

// Room for the page's widest picture and table.
constexpr int Width = 900;
constexpr int Height = 700;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QDialog(parent), m_browser(new QTextBrowser(this)), m_find(new QLineEdit(this)) {
  setObjectName(QStringLiteral("fmHelp"));
  // A window of its own, which the user may enlarge, not a box.
  setWindowFlags(Qt::Window);
  m_browser->setObjectName(QStringLiteral("tbHelp"));
  // Addresses outside the page go to the desktop, when it can open them.
  m_browser->setOpenExternalLinks(true);
  // The page sets its own dark text and light boxes: it stays on white
  // paper under a dark palette too.
  QPalette paper = m_browser->palette();
  paper.setColor(QPalette::Base, Qt::white);
  paper.setColor(QPalette::Text, Qt::black);
  for (const QPalette::ColorRole link : {QPalette::Link, QPalette::LinkVisited})
    paper.setColor(link, readableOn(paper.color(link), Qt::white));
  m_browser->setPalette(paper);
  m_find->setObjectName(QStringLiteral("edHelpFind"));
  m_find->setPlaceholderText(qtr("Найти в справке (Enter — дальше, Shift+Enter — назад)"));
  m_find->setClearButtonEnabled(true);
  m_find->hide();
  m_find->installEventFilter(this);
  connect(m_find, &QLineEdit::textEdited, this, [this] {
    // Typing searches again from where the last match began.
    QTextCursor cursor = m_browser->textCursor();
    cursor.setPosition(cursor.selectionStart());
    m_browser->setTextCursor(cursor);
    findNext(false);
  });
  auto* find = new QShortcut(QKeySequence::Find, this);
  connect(find, &QShortcut::activated, this, &HelpWindow::openFindBox);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(m_browser);
  layout->addWidget(m_find);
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

void HelpWindow::openFindBox() {
  m_find->show();
  m_find->setFocus();
  m_find->selectAll();
}

void HelpWindow::findNext(bool backward) {
  const QString text = m_find->text();
  bool found = true;
  if (!text.isEmpty()) {
    const QTextDocument::FindFlags flags =
        backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    found = m_browser->find(text, flags);
    if (!found) {
      // Round the end of the page to its other end.
      QTextCursor cursor = m_browser->textCursor();
      cursor.movePosition(backward ? QTextCursor::End : QTextCursor::Start);
      m_browser->setTextCursor(cursor);
      found = m_browser->find(text, flags);
    }
  }
  // Nothing found tints the box red, as much as its text still reads.
  QPalette palette = this->palette();
  if (!found) {
    const QColor base = palette.color(QPalette::Base);
    palette.setColor(
        QPalette::Base,
        blended(tintBehind(QColor(255, 40, 40), base, palette.color(QPalette::Text)), base));
  }
  m_find->setPalette(palette);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == m_find && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      findNext(key->modifiers().testFlag(Qt::ShiftModifier));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void HelpWindow::reject() {
  // Esc closes the search first, then the window.
  if (m_find->isVisible()) {
    m_find->hide();
    m_browser->setFocus();
    return;
  }
  QDialog::reject();
}

}  // namespace kviral
