// The Debian package CPack makes of this build: it holds what
// `cmake --install` lays out, under /usr, and depends on the packages the
// program runs on (Qt's libraries and platform plugins, Graphviz), not on
// the tools that build it.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Run {
  int exitCode = -1;
  QString output;
};

Run run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(program, arguments);
  if (!process.waitForFinished(240000)) {
    process.kill();
    process.waitForFinished();
    return {-1, program + QStringLiteral(" did not finish: ") + process.errorString()};
  }
  const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {code, QString::fromUtf8(process.readAll())};
}

}  // namespace

class DebianPackageTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_folder;
  QString m_package;

  QString field(const char* name) const {
    const Run read = run(QStringLiteral("dpkg-deb"), {"--field", m_package, name});
    return read.exitCode == 0 ? read.output.trimmed() : QString();
  }

 private slots:
  void initTestCase() {
    QVERIFY(m_folder.isValid());
    const Run pack = run(QStringLiteral(KVIRAL_CPACK),
                         {"--config", QStringLiteral(KVIRAL_BUILD_DIR "/CPackConfig.cmake"), "-G",
                          "DEB", "-B", m_folder.path()});
    QVERIFY2(pack.exitCode == 0, qPrintable(pack.output));
    const QStringList packages = QDir(m_folder.path()).entryList({"*.deb"}, QDir::Files);
    QCOMPARE(packages.size(), 1);
    m_package = m_folder.filePath(packages.first());
  }

  void control() {
    QCOMPARE(field("Package"), QStringLiteral("kviral"));
    QVERIFY(!field("Version").isEmpty());
    QVERIFY(!field("Maintainer").isEmpty());
    QVERIFY(!field("Description").isEmpty());
  }

  // The runtime packages, each named once; no build tool and no -dev
  // package among them.
  void dependencies() {
    QStringList depends;
    for (const QString& entry : field("Depends").split(QLatin1Char(','), Qt::SkipEmptyParts))
      depends << entry.trimmed().section(QLatin1Char(' '), 0, 0);
    for (const char* needed :
         {"libqt6core6", "libqt6gui6", "libqt6widgets6", "qt6-qpa-plugins", "graphviz"})
      QVERIFY2(depends.contains(QLatin1String(needed)), qPrintable(depends.join(", ")));
    const QRegularExpression buildTool(
        QStringLiteral("-dev$|^cmake$|^g\\+\\+|^gcc$|^clang|^make$"));
    for (const QString& name : depends)
      QVERIFY2(!buildTool.match(name).hasMatch(), qPrintable(name));
    QCOMPARE(depends.removeDuplicates(), 0);
  }

  void contents() {
    const Run list = run(QStringLiteral("dpkg-deb"), {"--contents", m_package});
    QCOMPARE(list.exitCode, 0);
    for (const char* path :
         {"./usr/bin/kviral", "./usr/bin/kviral-cli", "./usr/share/kviral/help/html/help.html",
          "./usr/share/applications/org.example.kviral.desktop",
          "./usr/share/mime/packages/kviral.xml",
          "./usr/share/metainfo/org.example.kviral.metainfo.xml",
          "./usr/share/icons/hicolor/48x48/apps/org.example.kviral.png",
          "./usr/share/icons/hicolor/scalable/apps/org.example.kviral.svg"})
      QVERIFY2(list.output.contains(QLatin1String(path) + QLatin1Char('\n')), path);
  }

  // The English catalog goes with the programs.
  void englishCatalog() {
    const Run list = run(QStringLiteral("dpkg-deb"), {"--contents", m_package});
    QCOMPARE(list.exitCode, 0);
    QVERIFY2(list.output.contains(QStringLiteral("./usr/share/locale/en/LC_MESSAGES/kviral.mo\n")),
             qPrintable(list.output));
  }
};

QTEST_MAIN(DebianPackageTest)
#include "debian_package_test.moc"
