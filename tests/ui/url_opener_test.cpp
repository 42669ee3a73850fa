// The desktop opener asks the desktop, through xdg-mime, whether it has a
// program for an address before it hands the address over: xdg-open says
// it opened an address even where nothing can show it. Fake xdg-mime
// programs stand in for the desktop's.
#include "ui/common/url_opener.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kviral;

class UrlOpenerTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_folder;

  // A fake xdg-mime that records its arguments and runs body.
  QString fakeXdgMime(const QString& name, const QByteArray& body) {
    const QString path = m_folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return {};
    file.write("#!/bin/sh\necho \"$@\" > \"$0.args\"\n" + body + "\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return path;
  }

  static QByteArray argsOf(const QString& program) {
    QFile file(program + QStringLiteral(".args"));
    return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
  }

 private slots:
  void initTestCase() { QVERIFY(m_folder.isValid()); }

  void asksForTheSchemesProgram_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("has");
    QTest::newRow("a program is set") << QByteArray("echo firefox-esr.desktop") << true;
    QTest::newRow("nothing is set") << QByteArray("exit 0") << false;
    QTest::newRow("blank answer") << QByteArray("echo '  '") << false;
    QTest::newRow("xdg-mime fails") << QByteArray("echo x.desktop; exit 4") << false;
  }
  void asksForTheSchemesProgram() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, has);
    const QString program = fakeXdgMime(QString::fromLatin1(QTest::currentDataTag()), answer);
    QVERIFY(!program.isEmpty());
    const DesktopUrlOpener opener(program);
    QCOMPARE(opener.hasProgramFor(QStringLiteral("mailto")), has);
    QCOMPARE(argsOf(program), QByteArray("query default x-scheme-handler/mailto"));
  }

  // Without a program for the address, or without xdg-mime at all, nothing
  // is opened and the caller is told so, to show the address itself.
  void opensNothingItCannotConfirm() {
    const QString program = fakeXdgMime(QStringLiteral("none"), "exit 0");
    DesktopUrlOpener none(program);
    QVERIFY(!none.openUrl(QUrl(QStringLiteral("https://example.org/"))));
    QCOMPARE(argsOf(program), QByteArray("query default x-scheme-handler/https"));
    DesktopUrlOpener missing(m_folder.filePath(QStringLiteral("no-such-program")));
    QVERIFY(!missing.openUrl(QUrl(QStringLiteral("https://example.org/"))));
  }
};

QTEST_MAIN(UrlOpenerTest)
#include "url_opener_test.moc"
