// Loading and saving automata through the window's commands: the dialogs
// they ask, the files they write, what a load does to the window, and that
// a failed load leaves everything as it was; the same for a file given on
// the command line or dropped on the window.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRadioButton>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>

#include "files/automaton_file.h"
#include "files/automaton_json.h"
#include "files/file_formats.h"
#include "files/jflap.h"
#include "files/kiss2.h"
#include "files/save_as.h"
#include "tests/ui/window_test_base.h"
#include "ui/entry/spin_edit.h"
#include "ui/window/file_commands.h"

using namespace kviral;
using namespace kviral::test;

namespace {

QString readAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
  return QString::fromLatin1(file.readAll());
}

bool writeAll(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A QString cannot name every file: these take the system's bytes.
bool writeNative(const std::filesystem::path& path, const std::string& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

// A FIFO holding bytes with both of its ends open, so that a read would find
// them instead of waiting for a writer.
class FilledFifo {
 public:
  FilledFifo(const std::filesystem::path& path, const QByteArray& bytes) {
    if (mkfifo(path.c_str(), 0600) != 0) return;
    m_descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (m_descriptor >= 0 && ::write(m_descriptor, bytes.data(),
                                     static_cast<std::size_t>(bytes.size())) != bytes.size()) {
      ::close(m_descriptor);
      m_descriptor = -1;
    }
  }
  ~FilledFifo() {
    if (m_descriptor >= 0) ::close(m_descriptor);
  }
  FilledFifo(const FilledFifo&) = delete;
  FilledFifo& operator=(const FilledFifo&) = delete;
  bool ready() const { return m_descriptor >= 0; }

 private:
  int m_descriptor = -1;
};

QString textOf(const Workspace& workspace, AutomatonId id) {
  return workspace.visit(id, [](const auto& a) { return QString::fromStdString(fileText(a)); });
}

bool isMealy(AutomatonId id) {
  return infoOf(id).kind == AutomatonKind::Mealy;
}

QString qt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// 3 states, 2 inputs, 2 outputs, one cell undefined; its minimised forms
// differ from it.
MealyAutomaton sampleMealy() {
  return makeMealy(2, {{{2, 1}, {3, 2}}, {{3, 1}, {1, 2}}, {{2, 1}, {1, 2}}});
}

MooreAutomaton sampleMoore() {
  return makeMoore(3, {1, 2, 3, 2}, {{2, 4}, {3, 1}, {4, 2}, {1, 0}});
}

const char* const SaveItems[] = {"miSaveMealy", "miSaveMoore", "miSaveMinMealy", "miSaveMinMoore"};

// The automaton files' own filters, first in both dialogs and never moved:
// the save commands select 1 for Mealy and 2 for Moore.
const QStringList AutomatonFilters = {"Мили или Мура (*.mla *.mra)", "Автоматы Мили (*.mla)",
                                      "Автоматы Мура (*.mra)", "Все файлы (*)"};

QString bytesOf(const std::string& text) {
  return QString::fromLatin1(QByteArray::fromStdString(text));
}

// Local files dragged over the window and let go, as a file manager drops
// them; the load follows once the drop has ended.
void dropFiles(QWidget& window, const QStringList& paths) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPointF at = QRectF(window.rect()).center();
  QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &enter);
  QVERIFY(enter.isAccepted());
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&window, &drop);
  QVERIFY(drop.isAccepted());
  QCoreApplication::processEvents();
}

}  // namespace

Q_DECLARE_METATYPE(kviral::AutomatonId)
Q_DECLARE_METATYPE(kviral::FileFormat)

class WindowFilesTest : public WindowTestBase {
  Q_OBJECT

 private:
  bool mealyToMoore() const { return m_rig->find<QRadioButton>("rbtMealyToMoore")->isChecked(); }
  QTabWidget* pages() const { return m_rig->find<QTabWidget>("pcPages"); }
  void showPage(const char* name) const { pages()->setCurrentWidget(m_rig->find<QWidget>(name)); }

 private slots:
  // Files need no graphs: the base's fake renderer keeps dot out.
  void init() {
    WindowTestBase::init();
    m_rig->enter(sampleMealy());
  }

  // ---- Saving ----

  // Each command asks with its own title, the filter and suffix of its kind
  // (filter 1 Mealy, 2 Moore), in the program's folder before any load.
  void saveCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<AutomatonId>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("Mealy button") << "bbSaveMealy" << AutomatonId::Mealy
                                  << "Сохранить автомат Мили..." << 1 << "mla";
    QTest::newRow("Mealy item") << "miSaveMealy" << AutomatonId::Mealy
                                << "Сохранить автомат Мили..." << 1 << "mla";
    QTest::newRow("min Mealy item") << "miSaveMinMealy" << AutomatonId::MinMealy
                                    << "Сохранить минимизированный автомат Мили..." << 1 << "mla";
    QTest::newRow("Moore button") << "bbSaveMoore" << AutomatonId::Moore
                                  << "Сохранить автомат Мура..." << 2 << "mra";
    QTest::newRow("Moore item") << "miSaveMoore" << AutomatonId::Moore
                                << "Сохранить автомат Мура..." << 2 << "mra";
    QTest::newRow("min Moore item") << "miSaveMinMoore" << AutomatonId::MinMoore
                                    << "Сохранить минимизированный автомат Мура..." << 2 << "mra";
  }
  void saveCommand() {
    QFETCH(QString, command);
    QFETCH(AutomatonId, id);
    QFETCH(QString, title);
    QFETCH(int, filter);
    QFETCH(QString, suffix);
    // Another kind's settings must not stay behind.
    QVERIFY(m_rig->trigger(isMealy(id) ? "miSaveMinMoore" : "miSaveMinMealy"));
    dialogs().saveRequests.clear();
    const QString path = m_rig->pathIn(QStringLiteral("saved"));
    dialogs().savePaths = {path};
    QVERIFY(m_rig->trigger(qPrintable(command)));

    QCOMPARE(dialogs().saveRequests.size(), 1);
    const FileDialogRequest& asked = dialogs().saveRequests.first();
    QCOMPARE(asked.title, title);
    QCOMPARE(asked.selectedFilter, filter);
    QCOMPARE(asked.filters.mid(0, AutomatonFilters.size()), AutomatonFilters);
    QVERIFY2(asked.filters[filter].contains(QStringLiteral("*.") + suffix),
             qPrintable(asked.filters[filter]));
    QCOMPARE(asked.defaultSuffix, suffix);
    QCOMPARE(asked.directory, m_rig->programDir());
    QVERIFY(dialogs().messages.isEmpty());
    QCOMPARE(readAll(path), textOf(workspace(), id));
  }

  // The filter chosen decides the format; the automaton files' filters keep
  // the kind's format.
  void saveFormat_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<FileFormat>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<AutomatonId>("id");
    QTest::newRow("KISS2, Mealy") << "KISS2 (*.kiss2)" << FileFormat::Kiss2 << "kiss2"
                                  << AutomatonId::Mealy;
    QTest::newRow("KISS2, min Moore")
        << "KISS2 (*.kiss2)" << FileFormat::Kiss2 << "kiss2" << AutomatonId::MinMoore;
    QTest::newRow("JSON, Moore") << "JSON (*.json)" << FileFormat::Json << "json"
                                 << AutomatonId::Moore;
    QTest::newRow("JFLAP, Mealy") << "JFLAP (*.jff)" << FileFormat::Jflap << "jff"
                                  << AutomatonId::Mealy;
    QTest::newRow("CSV, min Mealy")
        << "Таблицы CSV (*.csv)" << FileFormat::Csv << "csv" << AutomatonId::MinMealy;
    QTest::newRow("Markdown, Moore")
        << "Таблицы Markdown (*.md)" << FileFormat::Markdown << "md" << AutomatonId::Moore;
    QTest::newRow("LaTeX, Mealy") << "Таблицы LaTeX (*.tex)" << FileFormat::Latex << "tex"
                                  << AutomatonId::Mealy;
    QTest::newRow("HTML, min Moore")
        << "Таблицы HTML (*.html)" << FileFormat::Html << "html" << AutomatonId::MinMoore;
    QTest::newRow("all files, Moore")
        << "Все файлы (*)" << FileFormat::Automaton << QString() << AutomatonId::Moore;
    QTest::newRow("Mealy files, Moore")
        << "Автоматы Мили (*.mla)" << FileFormat::Automaton << QString() << AutomatonId::Moore;
  }
  void saveFormat() {
    QFETCH(QString, filter);
    QFETCH(FileFormat, format);
    QFETCH(QString, suffix);
    QFETCH(AutomatonId, id);
    const QString path = m_rig->pathIn(QStringLiteral("saved"));
    dialogs().savePaths = {path};
    // Offered by index, so the dialog's list is looked up first.
    QVERIFY(m_rig->trigger("miSaveMealy"));
    const FileDialogRequest first = dialogs().saveRequests.takeFirst();
    QVERIFY(dialogs().savePaths.isEmpty());
    const int index = static_cast<int>(first.filters.indexOf(filter));
    QVERIFY2(index >= 0, qPrintable(first.filters.join('|')));
    // New filters come after the automaton files' own.
    if (format != FileFormat::Automaton) QVERIFY(index >= AutomatonFilters.size());
    // The dialog takes the suffix for a name typed without one from the filter.
    if (!suffix.isEmpty()) QVERIFY(filter.endsWith(QStringLiteral("(*.%1)").arg(suffix)));

    dialogs().savePaths = {path};
    dialogs().saveFilters = {index};
    QVERIFY(m_rig->trigger(SaveItems[static_cast<int>(id)]));
    QVERIFY(dialogs().messages.isEmpty());
    QCOMPARE(readAll(path), bytesOf(savedText(workspace(), id, format)));
  }

  // A known extension the user typed chooses the format, whatever the
  // filter; an unknown one takes the filter's.
  void typedExtensionChoosesTheFormat_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("name");
    QTest::addColumn<FileFormat>("format");
    QTest::newRow("JSON typed, Mealy files") << "Автоматы Мили (*.mla)"
                                             << "typed.json" << FileFormat::Json;
    QTest::newRow("mla typed, KISS2") << "KISS2 (*.kiss2)"
                                      << "typed.mla" << FileFormat::Automaton;
    QTest::newRow("CSV in capitals, JSON") << "JSON (*.json)"
                                           << "typed.CSV" << FileFormat::Csv;
    QTest::newRow("kiss typed, HTML") << "Таблицы HTML (*.html)"
                                      << "t.kiss" << FileFormat::Kiss2;
    QTest::newRow("htm typed, LaTeX") << "Таблицы LaTeX (*.tex)"
                                      << "t.htm" << FileFormat::Html;
    QTest::newRow("unknown extension, Markdown") << "Таблицы Markdown (*.md)"
                                                 << "t.txt" << FileFormat::Markdown;
  }
  void typedExtensionChoosesTheFormat() {
    QFETCH(QString, filter);
    QFETCH(QString, name);
    QFETCH(FileFormat, format);
    // The filters, from a dialog cancelled.
    QVERIFY(m_rig->trigger("miSaveMoore"));
    const int index = static_cast<int>(dialogs().saveRequests.takeFirst().filters.indexOf(filter));
    QVERIFY(index >= 0);
    const QString path = m_rig->pathIn(name);
    dialogs().savePaths = {path};
    dialogs().saveFilters = {index};
    QVERIFY(m_rig->trigger("miSaveMoore"));
    QVERIFY(dialogs().messages.isEmpty());
    QCOMPARE(readAll(path), bytesOf(savedText(workspace(), AutomatonId::Moore, format)));
  }

  void saveCancelled() {
    const QStringList before = QDir(m_rig->programDir()).entryList(QDir::Files);
    QVERIFY(m_rig->trigger("bbSaveMealy"));
    QCOMPARE(dialogs().saveRequests.size(), 1);
    QCOMPARE(QDir(m_rig->programDir()).entryList(QDir::Files), before);
    QVERIFY(dialogs().messages.isEmpty());
  }

  // A file that cannot be written: the error box with the files layer's text.
  void saveFails() {
    // A folder where the file should go fails even for the superuser.
    const QString blocked = m_rig->pathIn(QStringLiteral("folder.mla"));
    QVERIFY(QDir().mkdir(blocked));
    const Result<void> expected =
        saveAutomatonFile(workspace(), AutomatonId::Mealy, FileCommands::fileSystemPath(blocked));
    QVERIFY(!expected);
    QVERIFY(qt(expected.error().message).contains(blocked));
    dialogs().savePaths = {blocked};
    QVERIFY(m_rig->trigger("miSaveMealy"));
    expectErrorBox(qt(expected.error().message) + QLatin1Char('.'));
    QVERIFY(QFileInfo(blocked).isDir());
  }

  // The four dialogs come in the order Mealy, minimised Mealy, Moore,
  // minimised Moore; cancelling the second skips only that file.
  void saveAll_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << "bbSaveAllAutomatons";
    QTest::newRow("menu item") << "miSaveAllAutomatons";
  }
  void saveAll() {
    QFETCH(QString, command);
    dialogs().savePaths = {m_rig->pathIn("a.mla"), QString(), m_rig->pathIn("c.mra"),
                           m_rig->pathIn("d.mra")};
    QVERIFY(m_rig->trigger(qPrintable(command)));
    QStringList titles;
    for (const FileDialogRequest& asked : dialogs().saveRequests) titles << asked.title;
    QCOMPARE(
        titles,
        QStringList({"Сохранить автомат Мили...", "Сохранить минимизированный автомат Мили...",
                     "Сохранить автомат Мура...", "Сохранить минимизированный автомат Мура..."}));
    QCOMPARE(readAll(m_rig->pathIn("a.mla")), textOf(workspace(), AutomatonId::Mealy));
    QCOMPARE(readAll(m_rig->pathIn("c.mra")), textOf(workspace(), AutomatonId::Moore));
    QCOMPARE(readAll(m_rig->pathIn("d.mra")), textOf(workspace(), AutomatonId::MinMoore));
    QCOMPARE(QDir(m_rig->programDir()).entryList({"*.mla", "*.mra"}, QDir::Files).size(), 3);
    QVERIFY(dialogs().messages.isEmpty());
  }

  void saveAllStopsAtFirstError() {
    const QString blocked = m_rig->pathIn(QStringLiteral("folder.mla"));
    QVERIFY(QDir().mkdir(blocked));
    dialogs().savePaths = {blocked, m_rig->pathIn("b.mla"), m_rig->pathIn("c.mra"),
                           m_rig->pathIn("d.mra")};
    QVERIFY(m_rig->trigger("bbSaveAllAutomatons"));
    QCOMPARE(dialogs().saveRequests.size(), 1);
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Error);
    QVERIFY(dialogs().messages.first().text.contains(blocked));
    QCOMPARE(QDir(m_rig->programDir()).entryList({"*.mla", "*.mra"}, QDir::Files).size(), 0);
  }

  // ---- Loading ----

  // Save one automaton, enter another, load the file: the saved automaton is
  // the entered one again, on the side of its kind, processed and shown.
  void roundTrip_data() {
    QTest::addColumn<AutomatonId>("id");
    QTest::addColumn<bool>("fromMoore");
    QTest::addColumn<QString>("load");
    QTest::newRow("Mealy, F3") << AutomatonId::Mealy << false << "F3";
    QTest::newRow("Moore, button") << AutomatonId::Moore << false << "bbLoadAutomaton";
    QTest::newRow("min Mealy, item") << AutomatonId::MinMealy << false << "miLoadAutomaton";
    QTest::newRow("min Moore") << AutomatonId::MinMoore << false << "bbLoadAutomaton";
    QTest::newRow("Moore entered") << AutomatonId::Moore << true << "bbLoadAutomaton";
    QTest::newRow("Mealy derived") << AutomatonId::Mealy << true << "F3";
    QTest::newRow("Moore, Ctrl+O") << AutomatonId::Moore << false << "Ctrl+O";
  }
  void roundTrip() {
    QFETCH(AutomatonId, id);
    QFETCH(bool, fromMoore);
    QFETCH(QString, load);
    if (fromMoore) m_rig->enter(sampleMoore());
    const QString path = m_rig->pathIn(isMealy(id) ? "saved.mla" : "saved.mra");
    AnyAutomaton saved = workspace().visit(id, [](const auto& a) { return AnyAutomaton(a); });
    dialogs().savePaths = {path};
    QVERIFY(m_rig->trigger(SaveItems[static_cast<int>(id)]));

    // Something else in the tables, the other direction, another page.
    if (isMealy(id))
      m_rig->enter(makeMoore(1, {1}, {{1}}));
    else
      m_rig->enter(makeMealy(1, {{{1, 1}}}));
    showPage("tsMinAutomatons");
    dialogs().openPaths = {path};
    if (load == QLatin1String("F3"))
      QTest::keyClick(m_rig->window.get(), Qt::Key_F3);
    else if (load == QLatin1String("Ctrl+O"))
      QTest::keyClick(m_rig->window.get(), Qt::Key_O, Qt::ControlModifier);
    else if (load == QLatin1String("bbLoadAutomaton"))
      QVERIFY(m_rig->trigger("bbLoadAutomaton"));  // the button is on every page
    else
      QVERIFY(m_rig->trigger(qPrintable(load)));

    QCOMPARE(dialogs().openRequests.size(), 1);
    QCOMPARE(mealyToMoore(), isMealy(id));
    Workspace expected = Workspace::atStart();
    expected.enter(saved);
    expected.process(kindOf(saved));
    QCOMPARE(workspaceTexts(workspace()), workspaceTexts(expected));
    QCOMPARE(m_rig->gridMismatches(), QStringList());
    QCOMPARE(pages()->currentWidget()->objectName(), QStringLiteral("tsAutomatons"));
    QCOMPARE(m_rig->resultCommands(), QStringLiteral("enabled"));
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().title, QStringLiteral("Преобразование..."));
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Information);
  }

  void loadDialog() {
    // Cancelled: nothing changes.
    const QStringList grids = m_rig->gridTexts();
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QCOMPARE(dialogs().openRequests.size(), 1);
    const FileDialogRequest& asked = dialogs().openRequests.first();
    QCOMPARE(asked.title, QStringLiteral("Загрузить автомат..."));
    QCOMPARE(asked.filters,
             AutomatonFilters + QStringList({"Автоматы KISS2 (*.kiss *.kiss2)",
                                             "Автоматы JSON (*.json)", "Автоматы JFLAP (*.jff)"}));
    QVERIFY2(asked.filters.first().contains(QStringLiteral("*.mla *.mra")),
             qPrintable(asked.filters.first()));
    QCOMPARE(asked.selectedFilter, 0);
    QCOMPARE(asked.directory, m_rig->programDir());
    QVERIFY(dialogs().messages.isEmpty());
    QCOMPARE(m_rig->gridTexts(), grids);

    // After a load the system chooses the folder of both dialogs.
    const QString path = m_rig->pathIn(QStringLiteral("one.mla"));
    QVERIFY(writeAll(path, "0 1 1 1 1 1"));
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QVERIFY(dialogs().openRequests.last().directory.isEmpty());
    QVERIFY(m_rig->trigger("bbSaveMoore"));
    QVERIFY(dialogs().saveRequests.last().directory.isEmpty());
    // The entered automaton is offered under the file it came from.
    QVERIFY(m_rig->trigger("bbSaveMealy"));
    QCOMPARE(dialogs().saveRequests.last().directory, m_rig->folderPath);
    QCOMPARE(dialogs().saveRequests.last().fileName, QStringLiteral("one.mla"));
  }

  // KISS2 and JSON files are read by their names' extensions; each enters
  // on its kind's side and is processed.
  void loadOtherFormats_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("mealy");
    QTest::newRow("KISS2") << "m.kiss2" << QByteArray(".i 1\n.o 1\n.r b\n0 a b 1\n1 b a 0\n")
                           << true;
    QTest::newRow("kiss") << "m.kiss" << QByteArray("0 a a 1\n") << true;
    QTest::newRow("JSON") << "m.json" << QByteArray::fromStdString(automatonJson(sampleMoore()))
                          << false;
  }
  void loadOtherFormats() {
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, mealy);
    if (mealy) m_rig->enter(sampleMoore());
    const QString path = m_rig->pathIn(name);
    QVERIFY(writeAll(path, content));
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QCOMPARE(mealyToMoore(), mealy);
    Workspace expected = Workspace::atStart();
    if (mealy) {
      const Result<Kiss2Machine> read = readKiss2(content.toStdString());
      QVERIFY(read.ok());
      expected.enter(read->automaton);
      expected.process(AutomatonKind::Mealy);
    } else {
      expected.enter(sampleMoore());
      expected.process(AutomatonKind::Moore);
    }
    QCOMPARE(workspaceTexts(workspace()), workspaceTexts(expected));
    QCOMPARE(m_rig->gridMismatches(), QStringList());
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Information);
  }

  // A KISS2 error names the file and the lines; nothing changes.
  void failedKiss2Load() {
    const QString path = m_rig->pathIn(QStringLiteral("bad.kiss2"));
    QVERIFY(writeAll(path, ".i 1\n.o 1\n0 a b 1\n# same pattern\n0 a a 1\n"));
    const QStringList automata = workspaceTexts(workspace());
    const QStringList grids = m_rig->gridTexts();
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    expectErrorBox(QStringLiteral("Не удалось загрузить файл \"%1\": строки 3 и 5: разные "
                                  "переходы из состояния \"a\" при входе 0.")
                       .arg(path));
    QCOMPARE(workspaceTexts(workspace()), automata);
    QCOMPARE(m_rig->gridTexts(), grids);
  }

  // Text of the file quoted in the box shows its control bytes escaped.
  void loadErrorShowsControlBytesEscaped() {
    const QString path = m_rig->pathIn(QStringLiteral("bell.kiss2"));
    QVERIFY(writeAll(path, ".i 1\n.o 1\n0 a\x07\x1b b 1\n0 a\x07\x1b a 1\n"));
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    expectErrorBox(QStringLiteral("Не удалось загрузить файл \"%1\": строки 3 и 4: разные "
                                  "переходы из состояния \"a\\x07\\x1b\" при входе 0.")
                       .arg(path));
  }

  // Names travel as the system's bytes. A name the dialogs give is a
  // QString, so it is UTF-8 on the disk, exactly; Qt's dialogs do not even
  // list a name that is not UTF-8. A name from elsewhere (the command line)
  // reaches the files as bytes through loadFromPath.
  void utf8NamesRoundTrip() {
    const QString name = QStringLiteral("автомат «один» 1.mla");
    const QString path = m_rig->pathIn(name);
    dialogs().savePaths = {path};
    QVERIFY(m_rig->trigger("miSaveMealy"));
    QVERIFY(dialogs().messages.isEmpty());
    const std::filesystem::path expected =
        std::filesystem::path(m_rig->programDir().toStdString()) / name.toStdString();
    QCOMPARE(readAll(path), textOf(workspace(), AutomatonId::Mealy));
    QVERIFY(std::filesystem::is_regular_file(expected));

    m_rig->enter(sampleMoore());
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QCOMPARE(workspace().mealy, sampleMealy());
  }

  void nonUtf8NamesLoadFromPath() {
    const std::filesystem::path folder =
        FileCommands::fileSystemPath(m_rig->programDir()) / "\xff\xfe folder";
    std::filesystem::create_directory(folder);
    // QTemporaryDir does not see such names, so it cannot remove them.
    const std::shared_ptr<void> removeFolder(nullptr,
                                             [&](void*) { std::filesystem::remove_all(folder); });
    const std::filesystem::path file = folder / "a\xe9.mla";
    QVERIFY(writeNative(file, fileText(sampleMealy())));
    FileCommands files(dialogs(), m_rig->programDir());
    const std::optional<AnyAutomaton> loaded = files.loadFromPath(file, Workspace::atStart());
    QVERIFY(dialogs().messages.isEmpty());
    QVERIFY(loaded && std::holds_alternative<MealyAutomaton>(*loaded));
    QCOMPARE(std::get<MealyAutomaton>(*loaded), sampleMealy());

    // The refusals work on such names too, and the box names the file.
    const FilledFifo fifo(folder / "f\xff", QByteArray(fileText(sampleMealy()).c_str()));
    QVERIFY(fifo.ready());
    QVERIFY(!files.loadFromPath(folder / "f\xff", Workspace::atStart()));
    QCOMPARE(dialogs().messages.size(), 1);
    QVERIFY2(dialogs().messages.first().text.endsWith(
                 QStringLiteral(" folder/f\uFFFD\": это не обычный файл, а именованный канал.")),
             qPrintable(dialogs().messages.first().text));
  }

  // A Moore file under a Mealy name is still a Moore automaton: the kind
  // decides, not the name.
  void kindDecides() {
    const QString path = m_rig->pathIn(QStringLiteral("moore.mla"));
    QVERIFY(writeAll(path, "1\n2\n1\n2\n1 2\n2 2\n"));
    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    QVERIFY(!mealyToMoore());
    QCOMPARE(workspace().moore, makeMoore(2, {1, 2}, {{2}, {2}}));
  }

  // A load that fails leaves the direction, the four automata, the grids and
  // the result commands exactly as they were; the error box tells why. What
  // is not a regular file, or is larger than the reader reads, is refused
  // before it is read: the FIFO and the large file hold a valid automaton
  // that a read would load, /dev/zero would be read for seconds.
  void failedLoad_data() {
    QTest::addColumn<QString>("kind");  // file, folder, fifo, large or device
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("entryMoore");
    const QString invalid = QStringLiteral("Invalid numeric input");
    QTest::newRow("letter in a Mealy table")
        << "file" << QByteArray("0\r\n2\r\n2\r\n2\r\n2 1 \r\n1 x \r\n") << invalid << false
        << false;
    QTest::newRow("letter in a Moore file, Mealy entered")
        << "file" << QByteArray("1\r\n2\r\n1\r\n2\r\n1 2 \r\n2 y \r\n") << invalid << false
        << false;
    QTest::newRow("letter as a count, Moore entered")
        << "file" << QByteArray("0\r\nthree\r\n") << invalid << false << true;
    QTest::newRow("letter, results stale")
        << "file" << QByteArray("0 1 1 1 q") << invalid << true << false;
    QTest::newRow("a folder") << "folder" << QByteArray() << "Is a directory" << false << false;
    QTest::newRow("a folder, results stale")
        << "folder" << QByteArray() << "Is a directory" << true << true;
    const QByteArray valid("0 1 1 1 1 1 ");
    QTest::newRow("a FIFO") << "fifo" << valid << "это не обычный файл, а именованный канал"
                            << false << false;
    QTest::newRow("a FIFO, results stale")
        << "fifo" << valid << "это не обычный файл, а именованный канал" << true << true;
    QTest::newRow("larger than the reader reads")
        << "large" << valid << "File too large" << false << false;
    QTest::newRow("a device") << "device" << QByteArray()
                              << "это не обычный файл, а символьное устройство" << false << true;
  }
  void failedLoad() {
    QFETCH(QString, kind);
    QFETCH(QByteArray, content);
    QFETCH(QString, detail);
    QFETCH(bool, stale);
    QFETCH(bool, entryMoore);
    if (entryMoore) m_rig->enter(sampleMoore());
    // A changed count leaves the results stale.
    if (stale)
      m_rig->find<SpinEdit>(entryMoore ? "seMooreInputCount" : "seMealyInputCount")->stepUp();
    QString path = m_rig->pathIn(QStringLiteral("bad.mla"));
    const std::filesystem::path native = FileCommands::fileSystemPath(path);
    std::optional<FilledFifo> fifo;
    if (kind == QLatin1String("file")) {
      QVERIFY(writeAll(path, content));
    } else if (kind == QLatin1String("folder")) {
      QVERIFY(QDir().mkdir(path));
    } else if (kind == QLatin1String("fifo")) {
      fifo.emplace(native, content);
      QVERIFY(fifo->ready());
    } else if (kind == QLatin1String("large")) {
      QVERIFY(writeAll(path, content));
      std::filesystem::resize_file(native, MaxAutomatonFileBytes + 1);
    } else {
      path = QStringLiteral("/dev/zero");
    }
    const QString error = QStringLiteral("Не удалось загрузить файл \"%1\": %2.").arg(path, detail);
    const bool direction = mealyToMoore();
    const QStringList automata = workspaceTexts(workspace());
    const QStringList grids = m_rig->gridTexts();
    const QString results = m_rig->resultCommands();
    QCOMPARE(results, stale ? QStringLiteral("disabled") : QStringLiteral("enabled"));
    showPage("tsMinAutomatons");

    dialogs().openPaths = {path};
    QVERIFY(m_rig->trigger("bbLoadAutomaton"));
    // The changed count was unsaved: the user was asked first, and dropped
    // it; the load failing, nothing was dropped after all.
    if (stale)
      QCOMPARE(dialogs().messages.takeFirst().text, QStringLiteral("Сохранить изменения?"));
    expectErrorBox(error);
    QCOMPARE(mealyToMoore(), direction);
    QCOMPARE(workspaceTexts(workspace()), automata);
    QCOMPARE(m_rig->gridTexts(), grids);
    QCOMPARE(m_rig->resultCommands(), results);
    QCOMPARE(pages()->currentWidget()->objectName(), QStringLiteral("tsMinAutomatons"));
    // The entry side still follows the direction.
    QCOMPARE(m_rig->find<QWidget>("seMealyStateCount")->isEnabled(), direction);
    QCOMPARE(m_rig->find<QWidget>("seMooreStateCount")->isEnabled(), !direction);
  }

  // ---- Opening a file from outside ----

  // A file given on the command line or dropped on the window is loaded as
  // the load command loads it: entered on its kind's side, processed with
  // the completion box, the automata page in view; no dialog is asked.
  void openFromOutside_data() {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<bool>("moore");
    QTest::newRow("command line, Mealy") << false << false;
    QTest::newRow("command line, Moore") << false << true;
    QTest::newRow("dropped, Mealy") << true << false;
    QTest::newRow("dropped, Moore") << true << true;
  }
  void openFromOutside() {
    QFETCH(bool, drop);
    QFETCH(bool, moore);
    const AnyAutomaton automaton =
        moore ? AnyAutomaton(sampleMoore()) : AnyAutomaton(makeMealy(1, {{{1, 1}}, {{1, 1}}}));
    const QString path = m_rig->pathIn(moore ? "given.mra" : "given.mla");
    QVERIFY(writeAll(
        path, std::visit([](const auto& a) { return QByteArray::fromStdString(fileText(a)); },
                         automaton)));
    showPage("tsGraphs");
    if (drop)
      dropFiles(*m_rig->window, {path});
    else
      m_rig->window->openFiles({path});

    Workspace expected = Workspace::atStart();
    expected.enter(automaton);
    expected.process(kindOf(automaton));
    QCOMPARE(workspaceTexts(workspace()), workspaceTexts(expected));
    QCOMPARE(mealyToMoore(), !moore);
    QCOMPARE(m_rig->gridMismatches(), QStringList());
    QCOMPARE(pages()->currentWidget()->objectName(), QStringLiteral("tsAutomatons"));
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().title, QStringLiteral("Преобразование..."));
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Information);
    QVERIFY(dialogs().openRequests.isEmpty());
  }

  // A file that cannot be read, or more than one file: the error box, and
  // the window exactly as it was.
  void openFromOutsideRefused_data() {
    QTest::addColumn<bool>("drop");
    QTest::addColumn<QString>("what");
    for (const bool drop : {false, true})
      for (const char* what : {"bad file", "folder", "two files"})
        QTest::addRow("%s, %s", drop ? "dropped" : "command line", what) << drop << what;
  }
  void openFromOutsideRefused() {
    QFETCH(bool, drop);
    QFETCH(QString, what);
    const QString bad = m_rig->pathIn(QStringLiteral("bad.mla"));
    const QString good = m_rig->pathIn(QStringLiteral("good.mla"));
    QVERIFY(writeAll(bad, "0 1 1 1 q"));
    QVERIFY(writeAll(good, "0 1 1 1 1 1"));
    const QString folder = m_rig->pathIn(QStringLiteral("folder.mla"));
    QVERIFY(QDir().mkdir(folder));
    QStringList paths;
    QString error;
    if (what == QLatin1String("bad file")) {
      paths = {bad};
      error = QStringLiteral("Не удалось загрузить файл \"%1\": Invalid numeric input.").arg(bad);
    } else if (what == QLatin1String("folder")) {
      paths = {folder};
      const Result<AnyAutomaton> expected =
          loadAutomatonFile(FileCommands::fileSystemPath(folder), workspace());
      QVERIFY(!expected);
      error = qt(expected.error().message) + QLatin1Char('.');
    } else {
      paths = {good, good};
      error = QStringLiteral("Загружается один файл за раз, а файлов передано: 2.");
    }
    showPage("tsMinAutomatons");
    const QStringList automata = workspaceTexts(workspace());
    const QStringList grids = m_rig->gridTexts();
    if (drop)
      dropFiles(*m_rig->window, paths);
    else
      m_rig->window->openFiles(paths);
    expectErrorBox(error);
    QVERIFY(mealyToMoore());
    QCOMPARE(workspaceTexts(workspace()), automata);
    QCOMPARE(m_rig->gridTexts(), grids);
    QCOMPARE(pages()->currentWidget()->objectName(), QStringLiteral("tsMinAutomatons"));
  }

  // A drag of anything but local files is not taken; and no control takes a
  // drop for itself, so files may be let go anywhere on the window.
  void dropTakesOnlyFiles() {
    QMimeData text;
    text.setText(QStringLiteral("0 1 1 1 1 1"));
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_rig->window.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.mla"))});
    QDragEnterEvent remote(QPoint(10, 10), Qt::CopyAction, &web, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_rig->window.get(), &remote);
    QVERIFY(!remote.isAccepted());

    QStringList takers;
    for (const QWidget* control : m_rig->window->findChildren<QWidget*>())
      if (control->acceptDrops() && control->window() == m_rig->window.get())
        takers << control->objectName() + QStringLiteral(" in ") +
                      control->parentWidget()->objectName();
    QCOMPARE(takers, QStringList());
  }

  // ---- Where the dialogs start ----

  // Until the first load the dialogs open in the program's folder where the
  // user may write (the build tree: see loadDialog), else in the home folder.
  void dialogsStartAtHome_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("installed");
    QTest::newRow("no such folder") << false << false;
    QTest::newRow("read-only folder") << true << false;
    QTest::newRow("installed, writable") << false << true;
  }
  void dialogsStartAtHome() {
    QFETCH(bool, readOnly);
    QFETCH(bool, installed);
    const QString program = m_rig->pathIn(QStringLiteral("installed/bin"));
    if (installed) {
      QVERIFY(QDir().mkpath(program));
      QVERIFY(QDir().mkpath(m_rig->pathIn(QStringLiteral("installed/share/kviral"))));
    }
    if (readOnly) {
      QVERIFY(QDir().mkpath(program));
      QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner));
      if (QFileInfo(program).isWritable()) QSKIP("the superuser may write to any folder");
    }
    WindowRig rig(m_renderer.get(), program);
    QVERIFY(rig.trigger("bbLoadAutomaton"));
    QVERIFY(rig.trigger("bbSaveMealy"));
    const QString home = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    QCOMPARE(rig.dialogs.openRequests.size(), 1);
    QCOMPARE(QDir(rig.dialogs.openRequests.first().directory), QDir(home));
    QCOMPARE(rig.dialogs.saveRequests.size(), 1);
    QCOMPARE(QDir(rig.dialogs.saveRequests.first().directory), QDir(home));
  }

  // ---- JFLAP files ----

  // A JFLAP file dropped on the window: entered and processed, the numbers
  // of its symbols and states in the status bar; saved as JFLAP again, the
  // entered automaton keeps the file's names and places, the converted one
  // the symbols' names. A file loaded after it takes them away.
  void jflapFileKeepsNamesAndPlaces() {
    const QString path = QStringLiteral(KVIRAL_TEST_DATA "/files/jflap/mealy.jff");
    const Result<JflapMachine> file = readJflap(readAll(path).toStdString());
    QVERIFY(file.ok());
    dropFiles(*m_rig->window, {path});
    QCOMPARE(dialogs().messages.size(), 1);
    QCOMPARE(dialogs().messages.first().icon, MessageIcon::Information);
    QCOMPARE(AnyAutomaton(workspace().mealy), file->automaton);
    auto* status = m_rig->window->findChild<QStatusBar*>("sbInfo");
    const QString note = QStringLiteral(
        "Номера символов и состояний файла JFLAP: входы b → 1, a → 2; "
        "выходы 1 → 1, 0 → 2; состояния start → 1, q0 → 2, q2 → 3");
    QCOMPARE(status->currentMessage(), note);
    QCOMPARE(status->toolTip(), note);

    const QString mealy = m_rig->pathIn(QStringLiteral("mealy.jff"));
    const QString moore = m_rig->pathIn(QStringLiteral("moore.jff"));
    dialogs().savePaths = {mealy, moore};
    QVERIFY(m_rig->trigger("bbSaveMealy"));
    QVERIFY(m_rig->trigger("bbSaveMoore"));
    QVERIFY(dialogs().messages.size() == 1);
    const Result<JflapMachine> savedMealy = readJflap(readAll(mealy).toStdString());
    QVERIFY(savedMealy.ok());
    QCOMPARE(savedMealy->automaton, file->automaton);
    QVERIFY(savedMealy->extras == file->extras);
    const Result<JflapMachine> savedMoore = readJflap(readAll(moore).toStdString());
    QVERIFY(savedMoore.ok());
    QCOMPARE(savedMoore->extras.inputs, file->extras.inputs);
    QCOMPARE(savedMoore->extras.stateNames.front(), std::string("q0"));

    const QString kiss = m_rig->pathIn(QStringLiteral("m.kiss2"));
    QVERIFY(writeAll(kiss, ".i 1\n.o 1\n0 a b 1\n1 b a 0\n"));
    m_rig->window->openFiles({kiss});
    dialogs().savePaths = {mealy};
    QVERIFY(m_rig->trigger("bbSaveMealy"));
    QCOMPARE(readAll(mealy), QByteArray::fromStdString(jflapText(workspace().mealy)));
  }

  // ---- Save-all's offered names ----

  // Each dialog offers the automaton's own file name, the names the command
  // line's process writes; from the second on, in the folder the one before
  // was saved to (a cancelled one moves nothing), so that answering each
  // with what it offers (Enter) saves all four side by side.
  void saveAllOffersNames() {
    const QString out = m_rig->pathIn(QStringLiteral("out"));
    const QString other = m_rig->pathIn(QStringLiteral("other"));
    QVERIFY(QDir().mkdir(out));
    QVERIFY(QDir().mkdir(other));
    dialogs().savePaths = {out + "/mealy.mla", QString(), out + "/moore.mra", other + "/last.mra"};
    QVERIFY(m_rig->trigger("bbSaveAllAutomatons"));
    QCOMPARE(dialogs().saveRequests.size(), 4);
    QStringList offered;
    QStringList folders;
    for (const FileDialogRequest& asked : dialogs().saveRequests) {
      offered << asked.fileName;
      folders << QDir::cleanPath(asked.directory);
    }
    QCOMPARE(offered, QStringList({"mealy.mla", "min-mealy.mla", "moore.mra", "min-moore.mra"}));
    QCOMPARE(folders, QStringList({QDir::cleanPath(m_rig->programDir()), out, out, out}));
    QCOMPARE(readAll(out + "/moore.mra"), textOf(workspace(), AutomatonId::Moore));
    QCOMPARE(readAll(other + "/last.mra"), textOf(workspace(), AutomatonId::MinMoore));

    // The next save-all starts where the dialogs start, and one save alone
    // offers no name, but for the entered automaton: the window stands for
    // the file it was saved to.
    dialogs().saveRequests.clear();
    QVERIFY(m_rig->trigger("bbSaveAllAutomatons"));
    QCOMPARE(dialogs().saveRequests.first().directory, m_rig->programDir());
    QVERIFY(m_rig->trigger("bbSaveMoore"));
    QCOMPARE(dialogs().saveRequests.last().fileName, QString());
    QCOMPARE(dialogs().saveRequests.last().directory, m_rig->programDir());
    QVERIFY(m_rig->trigger("bbSaveMealy"));
    QCOMPARE(dialogs().saveRequests.last().fileName, QStringLiteral("mealy.mla"));
    QCOMPARE(dialogs().saveRequests.last().directory, out);
    QCOMPARE(m_rig->window->filePath(), out + "/mealy.mla");
  }
};

QTEST_MAIN(WindowFilesTest)
#include "window_files_test.moc"
