// The program installed as a Linux desktop program: `cmake --install` of
// this build into a temporary prefix lays out the executables, the data
// files, the menu entry, the icon and the file types, the desktop's own
// tools accept them, and the installed programs run and find their data.
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>
#include <QXmlStreamReader>
#include <memory>

#include "tests/ui/fake_renderer.h"
#include "tests/ui/window_rig.h"
#include "ui/common/program_folders.h"
#include "ui/dialogs/help_window.h"

using namespace kviral;
using namespace kviral::test;

namespace {

const QString SourceDir = QStringLiteral(KVIRAL_SOURCE_DIR);

struct Run {
  int exitCode = -1;
  QString output;  // standard output and error together
};

// Runs a program to its end, for at most two minutes.
Run run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment()) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.setProcessEnvironment(environment);
  process.start(program, arguments);
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return {-1, program + QStringLiteral(" did not finish: ") + process.errorString()};
  }
  const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  return {code, QString::fromUtf8(process.readAll())};
}

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The file types the shared-mime-info package declares, with their globs
// and comments: Russian without a language, English for "en".
struct MimeType {
  QString name;
  QStringList globs;
  QString russian;
  QString english;
};

QList<MimeType> mimeTypesOf(const QString& path) {
  QList<MimeType> types;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return types;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QLatin1String("mime-type")) {
      types.push_back({xml.attributes().value("type").toString(), {}, {}, {}});
    } else if (xml.name() == QLatin1String("glob") && !types.isEmpty()) {
      types.back().globs << xml.attributes().value("pattern").toString();
    } else if (xml.name() == QLatin1String("comment") && !types.isEmpty()) {
      const auto language = xml.attributes().value("xml:lang");
      if (language.isEmpty()) types.back().russian = xml.readElementText();
      if (language == QLatin1String("en")) types.back().english = xml.readElementText();
    }
  }
  return types;
}

// The keys of a desktop entry's main group.
QMap<QString, QString> desktopEntryOf(const QString& path) {
  QMap<QString, QString> keys;
  bool inEntry = false;
  for (const QString& line : QString::fromUtf8(contentOf(path)).split(QLatin1Char('\n'))) {
    if (line.startsWith(QLatin1Char('['))) inEntry = line == QLatin1String("[Desktop Entry]");
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (inEntry && equals > 0) keys.insert(line.left(equals), line.mid(equals + 1));
  }
  return keys;
}

// What the AppStream metainfo says of the program, as software centres
// read it.
struct Metainfo {
  QString id;
  QString launchable;
  QMap<QString, QString> summaries;  // by language, "" for the untranslated one
  QStringList binaries;
  QStringList mediaTypes;
  QStringList screenshots;
  QStringList releases;
  QString contentRating;
};

Metainfo metainfoOf(const QString& path) {
  Metainfo info;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return info;
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    const auto name = xml.name();
    if (name == QLatin1String("id")) {
      info.id = xml.readElementText();
    } else if (name == QLatin1String("launchable")) {
      info.launchable = xml.readElementText();
    } else if (name == QLatin1String("summary")) {
      const QString language = xml.attributes().value("xml:lang").toString();
      info.summaries.insert(language, xml.readElementText());
    } else if (name == QLatin1String("binary")) {
      info.binaries << xml.readElementText();
    } else if (name == QLatin1String("mediatype")) {
      info.mediaTypes << xml.readElementText();
    } else if (name == QLatin1String("image")) {
      info.screenshots << xml.readElementText();
    } else if (name == QLatin1String("release")) {
      info.releases << xml.attributes().value("version").toString();
    } else if (name == QLatin1String("content_rating")) {
      info.contentRating = xml.attributes().value("type").toString();
    }
  }
  return info;
}

}  // namespace

class InstalledLayoutTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir m_prefix;

  QString installed(const QString& path) const { return m_prefix.filePath(path); }

 private slots:
  void initTestCase() {
    QVERIFY(m_prefix.isValid());
    const Run install = run(QStringLiteral(KVIRAL_CMAKE),
                            {"--install", KVIRAL_BUILD_DIR, "--prefix", m_prefix.path()});
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
  }

  // The executables in bin/, the data files of ui/data/ under share/kviral
  // as they are, and the desktop's files where the desktop looks for them.
  void files() {
    for (const char* program : {"bin/kviral", "bin/kviral-cli"}) {
      const QFileInfo file(installed(program));
      QVERIFY2(file.isFile() && file.isExecutable(), program);
    }
    int data = 0;
    QDirIterator sources(SourceDir + QStringLiteral("/ui/data"), QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
      const QString source = sources.next();
      const QString relative =
          QDir(SourceDir + QStringLiteral("/ui/data")).relativeFilePath(source);
      QVERIFY2(contentOf(installed("share/kviral/" + relative)) == contentOf(source),
               qPrintable(relative));
      ++data;
    }
    QVERIFY(data >= 4);  // the help page and its pictures
    QVERIFY(QFileInfo(installed("share/kviral/help/html/help.html")).isFile());
    for (const char* file :
         {"share/applications/org.example.kviral.desktop", "share/mime/packages/kviral.xml",
          "share/metainfo/org.example.kviral.metainfo.xml",
          "share/icons/hicolor/scalable/apps/org.example.kviral.svg"})
      QVERIFY2(QFileInfo(installed(file)).isFile(), file);
  }

  // The icon in the theme at the usual sizes, each picture of its size.
  void icons() {
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
      const QString path = installed(
          QStringLiteral("share/icons/hicolor/%1x%1/apps/org.example.kviral.png").arg(size));
      const QImage icon(path);
      QVERIFY2(!icon.isNull(), qPrintable(path));
      QCOMPARE(icon.size(), QSize(size, size));
    }
  }

  // The menu entry passes desktop-file-validate, without warnings; it starts
  // the installed program with the file opened, shows the icon, and opens
  // exactly the types the mime package declares.
  void desktopEntry() {
    const QString entry = installed("share/applications/org.example.kviral.desktop");
    const QMap<QString, QString> desktop = desktopEntryOf(entry);
    QCOMPARE(desktop["Type"], QStringLiteral("Application"));
    QCOMPARE(desktop["Name"], QStringLiteral("КВИРАЛ"));
    QCOMPARE(desktop["Name[en]"], QStringLiteral("KVIRAL"));
    QVERIFY2(desktop["Comment"].contains(QStringLiteral("Мили и Мура")),
             qPrintable(desktop["Comment"]));
    QVERIFY2(desktop["Comment[en]"].contains(QStringLiteral("Mealy and Moore")),
             qPrintable(desktop["Comment[en]"]));
    QCOMPARE(desktop["Exec"], QStringLiteral("kviral %f"));
    QCOMPARE(desktop["Icon"], QStringLiteral("org.example.kviral"));
    QStringList opens = desktop["MimeType"].split(';', Qt::SkipEmptyParts);
    QStringList declared;
    for (const MimeType& type : mimeTypesOf(installed("share/mime/packages/kviral.xml")))
      declared << type.name;
    opens.sort();
    declared.sort();
    QCOMPARE(opens, declared);

    if (QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty())
      QSKIP("desktop-file-validate (desktop-file-utils, script/bootstrap) is needed");
    const Run validate = run(QStringLiteral("desktop-file-validate"), {entry});
    QVERIFY2(validate.exitCode == 0,
             qPrintable(QStringLiteral("desktop-file-validate (from script/bootstrap): ") +
                        validate.output));
    QVERIFY2(!validate.output.contains(QLatin1String("warning")), qPrintable(validate.output));
  }

  // *.mla, *.mra and JFLAP's *.jff, each with a Russian and an English
  // comment; update-mime-database builds the database from the package and
  // finds every glob in it.
  void fileTypes() {
    const QList<MimeType> types = mimeTypesOf(installed("share/mime/packages/kviral.xml"));
    QCOMPARE(types.size(), 3);
    QCOMPARE(types[0].globs, QStringList{"*.mla"});
    QCOMPARE(types[0].russian, QStringLiteral("Автомат Мили"));
    QCOMPARE(types[0].english, QStringLiteral("Mealy automaton"));
    QCOMPARE(types[1].globs, QStringList{"*.mra"});
    QCOMPARE(types[1].russian, QStringLiteral("Автомат Мура"));
    QCOMPARE(types[1].english, QStringLiteral("Moore automaton"));
    QCOMPARE(types[2].name, QStringLiteral("application/x-jflap"));
    QCOMPARE(types[2].globs, QStringList{"*.jff"});
    QCOMPARE(types[2].russian, QStringLiteral("Файл JFLAP"));
    QCOMPARE(types[2].english, QStringLiteral("JFLAP file"));

    const Run update = run(QStringLiteral("update-mime-database"), {installed("share/mime")});
    QVERIFY2(update.exitCode == 0, qPrintable(update.output));
    const QString globs = QString::fromUtf8(contentOf(installed("share/mime/globs2")));
    for (const MimeType& type : types)
      QVERIFY2(globs.contains(type.name + QLatin1Char(':') + type.globs.first()),
               qPrintable(globs));
  }

  // The AppStream metainfo passes appstreamcli's checks without a warning
  // and agrees with what is installed: it names the menu entry and the icon
  // by its id, provides the two commands and exactly the declared file
  // types, and shows the help page's own pictures.
  void metainfo() {
    const QString path = installed("share/metainfo/org.example.kviral.metainfo.xml");
    if (QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty())
      QSKIP("appstreamcli (the appstream package, script/bootstrap) is needed");
    const Run validate = run(QStringLiteral("appstreamcli"), {"validate", "--no-net", path});
    QVERIFY2(validate.exitCode == 0, qPrintable(validate.output));
    for (const QString& line : validate.output.split(QLatin1Char('\n')))
      QVERIFY2(!line.startsWith(QLatin1String("E:")) && !line.startsWith(QLatin1String("W:")),
               qPrintable(validate.output));

    const Metainfo info = metainfoOf(path);
    QCOMPARE(info.id, QStringLiteral("org.example.kviral"));
    QCOMPARE(info.launchable, info.id + QStringLiteral(".desktop"));
    QVERIFY(QFileInfo(installed("share/applications/" + info.launchable)).isFile());
    QCOMPARE(desktopEntryOf(installed("share/applications/" + info.launchable))["Icon"], info.id);
    QVERIFY2(info.summaries.value(QString()).contains(QStringLiteral("Мили и Мура")),
             qPrintable(info.summaries.value(QString())));
    QVERIFY2(info.summaries.value(QStringLiteral("en")).contains(QStringLiteral("Mealy and Moore")),
             qPrintable(info.summaries.value(QStringLiteral("en"))));

    QStringList binaries = info.binaries;
    binaries.sort();
    QCOMPARE(binaries, (QStringList{"kviral", "kviral-cli"}));
    for (const QString& binary : binaries)
      QVERIFY2(QFileInfo(installed("bin/" + binary)).isExecutable(), qPrintable(binary));
    QStringList provided = info.mediaTypes;
    QStringList declared;
    for (const MimeType& type : mimeTypesOf(installed("share/mime/packages/kviral.xml")))
      declared << type.name;
    provided.sort();
    declared.sort();
    QCOMPARE(provided, declared);

    QVERIFY(info.screenshots.size() >= 3);
    for (const QString& address : info.screenshots) {
      const QUrl url(address);
      QCOMPARE(url.scheme(), QStringLiteral("https"));
      const QString picture = installed("share/kviral/help/html/" + url.fileName());
      QVERIFY2(!QImage(picture).isNull(), qPrintable(address));
    }
    QVERIFY2(info.releases.contains(QStringLiteral(KVIRAL_VERSION)),
             qPrintable(info.releases.join(QLatin1Char(' '))));
    QCOMPARE(info.contentRating, QStringLiteral("oars-1.1"));
  }

  // The installed command-line tool works from its new place.
  void installedCli() {
    const Run process =
        run(installed("bin/kviral-cli"),
            {"process", SourceDir + QStringLiteral("/tests/data/files/mealy_example.mla"),
             m_prefix.path()});
    QVERIFY2(process.exitCode == 0, qPrintable(process.output));
    for (const char* written : {"mealy.mla", "moore.mra", "min-mealy.mla", "min-moore.mra"})
      QVERIFY2(QFileInfo(installed(written)).isFile(), written);
  }

  // The installed program starts (and keeps running until it is closed).
  void installedProgramStarts() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(installed("bin/kviral"), {});
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    const bool ended = program.waitForFinished(2000);
    const QString output = QString::fromUtf8(program.readAll());
    program.kill();
    program.waitForFinished();
    QVERIFY2(!ended, qPrintable(output));
  }

  // The installed tool finds its English catalog under share/locale.
  void installedToolSpeaksEnglish() {
    QVERIFY(QFileInfo(installed("share/locale/en/LC_MESSAGES/kviral.mo")).isFile());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("en_US.UTF-8"));
    environment.remove(QStringLiteral("LANGUAGE"));
    const Run help = run(installed("bin/kviral-cli"), {QStringLiteral("--help")}, environment);
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.output.startsWith(QStringLiteral("Usage:\n")), qPrintable(help.output));
  }

  // The program in bin/ finds its data in share/kviral beside it: the help
  // page opens in the program's own window, with its pictures.
  void installedProgramFindsItsData() {
    const QString bin = installed("bin");
    QCOMPARE(dataFolder(bin), installed("share/kviral/"));
    FakeRenderer renderer;
    WindowRig rig(&renderer, bin);
    const QUrl page = QUrl::fromLocalFile(installed("share/kviral/help/html/help.html"));
    QVERIFY(rig.trigger("miInformation"));
    auto* help = rig.window->findChild<HelpWindow*>();
    QVERIFY(help != nullptr);
    QCOMPARE(help->browser().source(), page);
    const QVariant picture =
        help->browser().loadResource(QTextDocument::ImageResource, QUrl("main-window.png"));
    QVERIFY(!QImage::fromData(picture.toByteArray()).isNull());
    QVERIFY(rig.dialogs.messages.isEmpty());
  }
};

QTEST_MAIN(InstalledLayoutTest)
#include "installed_layout_test.moc"
