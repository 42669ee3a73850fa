// The about box: what it says, its layout, the focus on OK, and the two
// links, also where the desktop cannot open them.
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <memory>

#include "model/automaton.h"
#include "tests/ui/fake_url_opener.h"
#include "tests/ui/fake_user_dialogs.h"
#include "tests/ui/layout_checks.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/about_text.h"

using namespace kviral;
using namespace kviral::test;

namespace {

const QString Separator = QStringLiteral("----------------");

}  // namespace

class AboutTest : public QObject {
  Q_OBJECT

 private:
  RecordingUrlOpener m_opener;
  FakeUserDialogs m_dialogs;
  std::unique_ptr<AboutDialog> m_about;

  template <typename T>
  T* control(const char* name) {
    T* found = m_about->findChild<T*>(QLatin1String(name));
    if (found == nullptr) qFatal("control %s is missing", name);
    return found;
  }

 private slots:
  void init() {
    m_opener = {};
    m_dialogs = {};
    m_about = std::make_unique<AboutDialog>(m_opener, m_dialogs);
    m_about->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_about.get()));
  }
  void cleanup() { m_about.reset(); }

  // A box of fixed size; the photo sits in its frame, nothing else overlaps,
  // and no caption is cut.
  void layout() {
    QCOMPARE(m_about->minimumSize(), m_about->maximumSize());
    QVERIFY(!m_about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    const QStringList problems =
        layoutProblems(*m_about, {{"bvPhoto", "imgPhoto"}}) + cutCaptions(*m_about);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(
        control<QWidget>("bvPhoto")->geometry().contains(control<QWidget>("imgPhoto")->geometry()));
    QVERIFY(!control<QLabel>("imgPhoto")->pixmap().isNull());
  }

  void texts() {
    QVERIFY(!m_about->windowTitle().isEmpty());
    QCOMPARE(control<QLabel>("lbVersionInfo")->text(), versionLine());
    QVERIFY2(QRegularExpression(
                 QStringLiteral("^Версия \\d+\\.\\d+\\.\\d+ от \\d\\d\\.\\d\\d\\.\\d{4}$"))
                 .match(versionLine())
                 .hasMatch(),
             qPrintable(versionLine()));

    auto* memo = control<QPlainTextEdit>("memAbout");
    QVERIFY(memo->isReadOnly());
    const QStringList lines = aboutLines();
    QCOMPARE(memo->toPlainText(), lines.join(QLatin1Char('\n')));
    QCOMPARE(lines.first(), QStringLiteral("  КВИРАЛ - программа "));
    QVERIFY(lines.contains(QStringLiteral("Мили и Мура.")));
    // The description ends with the separator; the credits follow in blocks
    // separated by the same line, the version among them.
    const qsizetype end = lines.indexOf(Separator);
    QVERIFY(end > 0);
    const QStringList credits = lines.mid(end + 1);
    QVERIFY(credits.contains(versionLine()));
    QVERIFY(credits.join(QLatin1Char('\n')).contains(QStringLiteral("команда КВИРАЛ")));
    QVERIFY(
        credits.join(QLatin1Char(' '))
            .contains(
                QStringLiteral("До %1 состояний, входных и выходных сигналов.").arg(MaxTableSize)));
    QVERIFY(!credits.isEmpty() && credits.first() != Separator && credits.last() != Separator);
    for (qsizetype i = 1; i < credits.size(); ++i)
      QVERIFY(!(credits[i] == Separator && credits[i - 1] == Separator));
  }

  void focusOnOkAndEnterCloses() {
    QCOMPARE(m_about->focusWidget(), control<QWidget>("bbOk"));
    QStringList order;
    for (QWidget* w = m_about->focusWidget()->nextInFocusChain(); w != m_about->focusWidget();
         w = w->nextInFocusChain())
      if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
    QCOMPARE(order, QStringList({"memAbout"}));

    QTest::keyClick(m_about->focusWidget(), Qt::Key_Return);
    QVERIFY(!m_about->isVisible());
    QCOMPARE(m_about->result(), int(QDialog::Accepted));
  }

  // Shown again, the focus is back on OK.
  void okButtonEndsModalShowing() {
    m_about->hide();
    control<QWidget>("memAbout")->setFocus();
    QTimer::singleShot(0, this, [this] {
      QCOMPARE(m_about->focusWidget(), control<QWidget>("bbOk"));
      QTest::mouseClick(control<QPushButton>("bbOk"), Qt::LeftButton);
    });
    QTimer::singleShot(5000, m_about.get(), [this] { m_about->done(42); });  // never hang
    QCOMPARE(m_about->exec(), int(QDialog::Accepted));
  }

  // Each link shows where it leads and opens it on a left click, through
  // the opener; the box stays open.
  void links_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("email");
    QTest::newRow("site") << "lbSite" << false;
    QTest::newRow("e-mail") << "lbemail" << true;
  }
  void links() {
    QFETCH(QString, label);
    QFETCH(bool, email);
    auto* link = control<QLabel>(qPrintable(label));
    const QUrl target = email ? m_about->emailUrl() : m_about->siteUrl();
    QVERIFY(target.isValid());
    if (email) {
      QCOMPARE(target.scheme(), QStringLiteral("mailto"));
      QVERIFY2(link->text().endsWith(target.path()), qPrintable(link->text()));
    } else {
      QCOMPARE(QUrl(link->text()), target);
    }
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(link->font().underline());

    QTest::mouseClick(link, Qt::RightButton);
    QVERIFY(m_opener.opened.isEmpty());
    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_opener.opened, QList<QUrl>{target});
    QVERIFY(m_about->isVisible());
    QVERIFY(m_dialogs.messages.isEmpty());
  }

  // A desktop without a browser or mail program: the address is shown in a
  // box (whose text the user can select and copy), and the about box stays.
  void linkNobodyOpens_data() { links_data(); }
  void linkNobodyOpens() {
    QFETCH(QString, label);
    QFETCH(bool, email);
    m_opener.opens = false;
    QTest::mouseClick(control<QLabel>(qPrintable(label)), Qt::LeftButton);
    QCOMPARE(m_opener.opened.size(), 1);
    QCOMPARE(m_dialogs.messages.size(), 1);
    const ShownMessage& box = m_dialogs.messages.first();
    const QString address = email ? m_about->emailUrl().path() : m_about->siteUrl().toString();
    QVERIFY2(box.text.endsWith(QLatin1Char('\n') + address), qPrintable(box.text));
    QCOMPARE(box.buttons, MessageButtons::Ok);
    QVERIFY(m_about->isVisible());
  }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
