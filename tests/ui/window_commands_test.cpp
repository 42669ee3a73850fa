// The window's remaining commands: the output-word dialog on the window's
// Mealy automaton, the help page in the program's own window, the about box
// and the maker's label.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

#include "tests/ui/window_test_base.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/help_window.h"
#include "ui/dialogs/output_word_dialog.h"
#include "ui/entry/click_label.h"

using namespace kviral;
using namespace kviral::test;

class WindowCommandsTest : public WindowTestBase {
  Q_OBJECT

 private:
  // The window again, in the folder where the build put the program's data.
  void useProgramFolder() { openWindow(Drawing::Fake, QCoreApplication::applicationDirPath()); }

  static QUrl helpPage() {
    return QUrl::fromLocalFile(QCoreApplication::applicationDirPath() +
                               QStringLiteral("/help/html/help.html"));
  }

  // The pictures an HTML text shows, as its img elements name them.
  static QStringList picturesOf(const QString& html) {
    QStringList pictures;
    const QRegularExpression image(QStringLiteral("<img src=\"([^\"]+)\""));
    for (const QRegularExpressionMatch& match : image.globalMatch(html))
      pictures << match.captured(1);
    return pictures;
  }

  // Opens the output-word dialog with command, types word and reads the
  // answer; the dialog is closed after.
  QString outputWordOf(const char* command, const QString& word) {
    QString output = QStringLiteral("<no dialog>");
    onNextModal([&](QWidget& modal) {
      if (qobject_cast<OutputWordDialog*>(&modal) == nullptr) return;
      auto* input = modal.findChild<QLineEdit*>("edInputWord");
      input->clear();
      QTest::keyClicks(input, word);
      output = modal.findChild<QLineEdit*>("edOutputWord")->text();
    });
    if (!m_rig->trigger(command)) return QStringLiteral("<not triggered>");
    return output;
  }

 private slots:

  // The dialog translates with the Mealy automaton the window holds now
  // (the cases of translation are in tests/model/word_test.cpp).
  void outputWord_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << "bbOutputWord";
    QTest::newRow("menu item") << "miOutputWord";
  }
  void outputWord() {
    QFETCH(QString, command);
    // State 1 answers input 1 with 1 and goes to 2; state 2 answers it with
    // 2 and goes back; input 2 answers 2 and stays.
    m_rig->enter(makeMealy(2, {{{2, 1}, {1, 2}}, {{1, 2}, {2, 2}}}));
    QCOMPARE(outputWordOf(qPrintable(command), "1121"), QStringLiteral(" 1 2 2 1"));

    // Another automaton entered: the same dialog follows it.
    m_rig->enter(makeMealy(3, {{{1, 3}, {0, 0}}}));
    QCOMPARE(outputWordOf(qPrintable(command), "1221"), QStringLiteral(" 3 - - 3"));
    QVERIFY(m_rig->dialogs.messages.isEmpty());
  }

  // Types text into target key by key, Cyrillic too.
  static void typeInto(QWidget* target, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }

  // The words selected, as one line of plain text.
  static QString selectedWords(const QTextCursor& cursor) {
    return cursor.selectedText().toLower().replace(QChar::Nbsp, QLatin1Char(' '));
  }

  // The help window that F1 or the menu item opened, with its page.
  HelpWindow* shownHelp() const {
    const QList<HelpWindow*> windows = m_rig->window->findChildren<HelpWindow*>();
    return windows.size() == 1 && windows.first()->isVisible() ? windows.first() : nullptr;
  }

  // F1 and the menu item open the page under the program's folder, whatever
  // the working folder is, in the program's own window: a desktop that
  // reports the page opened may have no browser to show it.
  void help_data() {
    QTest::addColumn<bool>("key");
    QTest::newRow("F1") << true;
    QTest::newRow("menu item") << false;
  }
  void help() {
    QFETCH(bool, key);
    useProgramFolder();
    const QString working = QDir::currentPath();
    const auto restore = qScopeGuard([working] { QDir::setCurrent(working); });
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    if (key)
      QTest::keyClick(m_rig->window.get(), Qt::Key_F1);
    else
      QVERIFY(m_rig->trigger("miInformation"));
    HelpWindow* help = shownHelp();
    QVERIFY(help != nullptr);
    QCOMPARE(help->browser().source(), helpPage());
    QVERIFY(m_rig->opener.opened.isEmpty());
    QVERIFY(m_rig->dialogs.messages.isEmpty());
  }

  // The page the build put beside the program, titled as the page, with
  // every picture it shows; asked again, the same window comes back.
  void helpPageOfTheProgram() {
    useProgramFolder();
    QTest::keyClick(m_rig->window.get(), Qt::Key_F1);
    HelpWindow* help = shownHelp();
    QVERIFY(help != nullptr);
    QCOMPARE(help->windowTitle(), QStringLiteral("КВИРАЛ — справка"));
    QFile page(helpPage().toLocalFile());
    QVERIFY(page.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(page.readAll()).contains(QStringLiteral("charset=\"utf-8\"")));
    const QString shown = help->browser().toPlainText();
    for (const QString& term :
         {QStringLiteral("Преобразовать автоматы"), QStringLiteral("Форматный вывод"),
          QStringLiteral("<введите правильное входное слово>")})
      QVERIFY2(shown.contains(term), qPrintable(term));
    const QStringList pictures = picturesOf(help->browser().toHtml());
    QVERIFY(!pictures.isEmpty());
    for (const QString& picture : pictures) {
      const QVariant data = help->browser().loadResource(QTextDocument::ImageResource, picture);
      QVERIFY2(!QImage::fromData(data.toByteArray()).isNull(), qPrintable(picture));
    }

    help->close();
    QVERIFY(m_rig->trigger("miInformation"));
    QCOMPARE(m_rig->window->findChildren<HelpWindow*>().size(), 1);
    QVERIFY(help->isVisible());
  }

  // Ctrl+F opens the search; Enter finds the next place, round the end;
  // a text the page lacks marks the box; Esc closes the search, then the
  // window.
  void helpSearch() {
    useProgramFolder();
    QVERIFY(m_rig->trigger("miInformation"));
    HelpWindow* help = shownHelp();
    QVERIFY(help != nullptr);
    help->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), help);
    QLineEdit& find = help->findBox();
    QVERIFY(!find.isVisible());
    QTest::keyClick(&help->browser(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find.isVisible());
    QTRY_VERIFY(find.hasFocus());
    const QColor plain = find.palette().color(QPalette::Base);

    typeInto(&find, QStringLiteral("выходное слово"));
    const QTextCursor first = help->browser().textCursor();
    QCOMPARE(selectedWords(first), QStringLiteral("выходное слово"));
    QTest::keyClick(&find, Qt::Key_Return);
    const QTextCursor second = help->browser().textCursor();
    QCOMPARE(selectedWords(second), QStringLiteral("выходное слово"));
    QVERIFY(second.selectionStart() > first.selectionStart());
    QTest::keyClick(&find, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(help->browser().textCursor().selectionStart(), first.selectionStart());
    QCOMPARE(find.palette().color(QPalette::Base), plain);

    typeInto(&find, QStringLiteral("жжжжж"));
    QVERIFY(find.palette().color(QPalette::Base) != plain);

    QTest::keyClick(&find, Qt::Key_Escape);
    QVERIFY(!find.isVisible());
    QVERIFY(help->isVisible());
    QTest::keyClick(&help->browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
  }

  // Neither a browser nor the page: the error box names the file looked for.
  void helpPageMissing() {
    QVERIFY(m_rig->trigger("miInformation"));
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    const ShownMessage& box = m_rig->dialogs.messages.first();
    QCOMPARE(box.icon, MessageIcon::Error);
    QVERIFY2(box.text.contains(m_rig->pathIn("help/html/help.html")), qPrintable(box.text));
    QVERIFY(m_rig->window->findChildren<HelpWindow*>().isEmpty());
  }

  // The about box opens with the focus on OK, and its links go through the
  // window's opener, or to its message boxes when the desktop cannot open
  // them.
  void about_data() {
    QTest::addColumn<bool>("opens");
    QTest::newRow("desktop opens the link") << true;
    QTest::newRow("nothing to open it with") << false;
  }
  void about() {
    QFETCH(bool, opens);
    m_rig->opener.opens = opens;
    bool isAbout = false;
    QString focus;
    QUrl site;
    onNextModal([&](QWidget& modal) {
      const auto* box = qobject_cast<AboutDialog*>(&modal);
      isAbout = box != nullptr;
      if (!isAbout) return;
      focus = modal.focusWidget() ? modal.focusWidget()->objectName() : QString();
      site = box->siteUrl();
      QTest::mouseClick(modal.findChild<QLabel*>("lbSite"), Qt::LeftButton);
    });
    QVERIFY(m_rig->trigger("miAbout"));
    QVERIFY(isAbout);
    QCOMPARE(focus, QStringLiteral("bbOk"));
    QVERIFY(site.isValid());
    QCOMPARE(m_rig->opener.opened, QList<QUrl>{site});
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    if (opens) {
      QVERIFY(m_rig->dialogs.messages.isEmpty());
    } else {
      // The address, to copy from the window's own message box.
      QCOMPARE(m_rig->dialogs.messages.size(), 1);
      QVERIFY(m_rig->dialogs.messages.first().text.endsWith(site.toString()));
    }
  }

  // A single click on the maker's label does nothing; a double click answers.
  void makersLabel() {
    auto* label = m_rig->find<ClickLabel>("lbVelmorHint");
    QTest::mouseClick(label, Qt::LeftButton);
    QVERIFY(m_rig->dialogs.messages.isEmpty());
    QTest::mouseDClick(label, Qt::LeftButton);
    QCOMPARE(m_rig->dialogs.messages.size(), 1);
    const ShownMessage& box = m_rig->dialogs.messages.first();
    QCOMPARE(box.title, QStringLiteral("Наш ответ на критику:"));
    QCOMPARE(box.text, QStringLiteral("Отвянь, гнида!"));
    QCOMPARE(box.icon, MessageIcon::Error);
    QCOMPARE(box.buttons, MessageButtons::Ok);
  }
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
