// Loading and saving automata through the window's commands: the dialogs
// they ask, the files they write, what a load does to the window, and that a
// failed load leaves everything as it was.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <memory>

#include "window_rig.h"

using namespace kviral;

Q_DECLARE_METATYPE(kviral::TAutomatonId)

namespace {

QString ReadAll(const QString& Path) {
  QFile File(Path);
  if (!File.open(QIODevice::ReadOnly)) return QStringLiteral("<unreadable>");
  return QString::fromLatin1(File.readAll());
}

bool WriteAll(const QString& Path, const QByteArray& Bytes) {
  QFile File(Path);
  return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

QString TextOf(const TWorkspace& Work, TAutomatonId Id) {
  switch (Id) {
    case TAutomatonId::Mealy:
      return QString::fromStdString(MealyFileText(Work.Mealy));
    case TAutomatonId::Moore:
      return QString::fromStdString(MooreFileText(Work.Moore));
    case TAutomatonId::MinMealy:
      return QString::fromStdString(MealyFileText(Work.MinMealy));
    case TAutomatonId::MinMoore:
      return QString::fromStdString(MooreFileText(Work.MinMoore));
  }
  return {};
}

bool IsMealy(TAutomatonId Id) {
  return Id == TAutomatonId::Mealy || Id == TAutomatonId::MinMealy;
}

const QString CompletionText =
    QStringLiteral("Преобразование автоматов завершенно. Минимизированные автоматы сформированны.");

}  // namespace

class TWindowFilesTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWindowRig> Rig;

  TFakeUserDialogs& Dialogs() { return Rig->Dialogs; }
  bool MealyToMoore() { return Rig->Find<QRadioButton>("rbtMealyToMoore")->isChecked(); }
  int Page() { return Rig->Find<QTabWidget>("pcPages")->currentIndex(); }

  void ExpectErrorBox(const QString& Text) {
    QCOMPARE(Dialogs().Messages.size(), 1);
    const TShownMessage& Box = Dialogs().Messages.first();
    QCOMPARE(Box.Title, QString("КВИРАЛ"));
    QCOMPARE(Box.Text, Text);
    QVERIFY(Box.Icon == TMessageIcon::Error);
    QVERIFY(Box.Buttons == TMessageButtons::Ok);
  }

 private slots:
  void init() {
    Rig = std::make_unique<TWindowRig>();
    Rig->Enter(SampleMealy());
  }
  void cleanup() { Rig.reset(); }

  // ---- Saving ----

  void saveCommand_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<TAutomatonId>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("suffix");
    const QString Mealy = "Автоматы Мили (*.mla)";
    const QString Moore = "Автоматы Мура (*.mra)";
    QTest::newRow("Mealy button") << "bbSaveMealy" << TAutomatonId::Mealy
                                  << "Сохранить автомат Мили..." << Mealy << "mla";
    QTest::newRow("Mealy item") << "miSaveMealy" << TAutomatonId::Mealy
                                << "Сохранить автомат Мили..." << Mealy << "mla";
    QTest::newRow("min Mealy item")
        << "miSaveMinMealy" << TAutomatonId::MinMealy
        << "Сохранить минимизированный автомат Мили..." << Mealy << "mla";
    QTest::newRow("Moore button") << "bbSaveMoore" << TAutomatonId::Moore
                                  << "Сохранить автомат Мура..." << Moore << "mra";
    QTest::newRow("Moore item") << "miSaveMoore" << TAutomatonId::Moore
                                << "Сохранить автомат Мура..." << Moore << "mra";
    QTest::newRow("min Moore item")
        << "miSaveMinMoore" << TAutomatonId::MinMoore
        << "Сохранить минимизированный автомат Мура..." << Moore << "mra";
  }
  void saveCommand() {
    QFETCH(QString, command);
    QFETCH(TAutomatonId, id);
    QFETCH(QString, title);
    QFETCH(QString, filter);
    QFETCH(QString, suffix);
    const QString Path = Rig->PathIn("saved");
    // Another command's settings must not stay behind.
    Rig->Trigger(IsMealy(id) ? "miSaveMinMoore" : "miSaveMinMealy");
    Dialogs().SaveRequests.clear();
    Dialogs().SavePaths = {Path};
    Rig->Trigger(qPrintable(command));

    QCOMPARE(Dialogs().SaveRequests.size(), 1);
    const TFileDialogRequest& Asked = Dialogs().SaveRequests.first();
    QCOMPARE(Asked.Title, title);
    QVERIFY(Asked.SelectedFilter >= 0 && Asked.SelectedFilter < Asked.Filters.size());
    QCOMPARE(Asked.Filters[Asked.SelectedFilter], filter);
    QCOMPARE(Asked.Filters.size(), 4);
    QCOMPARE(Asked.DefaultSuffix, suffix);
    QCOMPARE(Asked.Directory, Rig->ProgramDir());  // no load yet
    QVERIFY(Dialogs().Messages.isEmpty());
    const QString Written = ReadAll(Path);
    QCOMPARE(Written, TextOf(Rig->Window->GetWorkspace(), id));
    QVERIFY(Written.startsWith(IsMealy(id) ? "0\r\n" : "1\r\n"));
  }

  void saveCancelled() {
    const QStringList Before = QDir(Rig->ProgramDir()).entryList(QDir::Files);
    Rig->Trigger("bbSaveMealy");
    QCOMPARE(Dialogs().SaveRequests.size(), 1);
    QCOMPARE(QDir(Rig->ProgramDir()).entryList(QDir::Files), Before);
    QVERIFY(Dialogs().Messages.isEmpty());
  }

  // A file that cannot be written: the error box with the system's text.
  void saveFails() {
    // A folder where the file should go fails even for the superuser.
    const QString Blocked = Rig->PathIn("folder.mla");
    QVERIFY(QDir().mkdir(Blocked));
    const auto Expected =
        SaveMealyFile(Rig->Window->GetWorkspace().Mealy, QFile::encodeName(Blocked).toStdString());
    QVERIFY(Expected.has_value());
    Dialogs().SavePaths = {Blocked};
    Rig->Trigger("miSaveMealy");
    ExpectErrorBox(QString::fromLocal8Bit(Expected->Message.c_str()) + ".");
    QVERIFY(QFileInfo(Blocked).isDir());
  }

  void saveAll_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << "bbSaveAllAutomatons";
    QTest::newRow("menu item Все") << "miSaveAllAutomatons";
  }
  // Cancelling the second dialog skips only the minimised Mealy file.
  void saveAll() {
    QFETCH(QString, command);
    Dialogs().SavePaths = {Rig->PathIn("a.mla"), QString(), Rig->PathIn("c.mra"),
                           Rig->PathIn("d.mra")};
    Rig->Trigger(qPrintable(command));
    QStringList Titles;
    for (const TFileDialogRequest& Asked : Dialogs().SaveRequests) Titles << Asked.Title;
    QCOMPARE(
        Titles,
        QStringList({"Сохранить автомат Мили...", "Сохранить минимизированный автомат Мили...",
                     "Сохранить автомат Мура...", "Сохранить минимизированный автомат Мура..."}));
    const TWorkspace& Work = Rig->Window->GetWorkspace();
    QCOMPARE(ReadAll(Rig->PathIn("a.mla")), TextOf(Work, TAutomatonId::Mealy));
    QCOMPARE(ReadAll(Rig->PathIn("c.mra")), TextOf(Work, TAutomatonId::Moore));
    QCOMPARE(ReadAll(Rig->PathIn("d.mra")), TextOf(Work, TAutomatonId::MinMoore));
    QCOMPARE(QDir(Rig->ProgramDir()).entryList({"*.mla", "*.mra"}, QDir::Files).size(), 3);
    QVERIFY(Dialogs().Messages.isEmpty());
  }

  void saveAllStopsAtFirstError() {
    const QString Blocked = Rig->PathIn("folder.mla");
    QVERIFY(QDir().mkdir(Blocked));
    Dialogs().SavePaths = {Blocked, Rig->PathIn("b.mla"), Rig->PathIn("c.mra"),
                           Rig->PathIn("d.mra")};
    Rig->Trigger("bbSaveAllAutomatons");
    QCOMPARE(Dialogs().SaveRequests.size(), 1);
    QCOMPARE(Dialogs().Messages.size(), 1);
    QCOMPARE(Dialogs().Messages.first().Title, QString("КВИРАЛ"));
    QVERIFY(Dialogs().Messages.first().Icon == TMessageIcon::Error);
    QVERIFY(Dialogs().Messages.first().Text.endsWith("."));
    QCOMPARE(QDir(Rig->ProgramDir()).entryList({"*.mla", "*.mra"}, QDir::Files).size(), 0);
  }

  // ---- Loading ----

  // Save one automaton, enter another, load the file: the saved automaton is
  // the entered one again, on the side of its kind, processed and shown.
  void roundTrip_data() {
    QTest::addColumn<TAutomatonId>("id");
    QTest::addColumn<bool>("fromMoore");
    QTest::addColumn<QString>("load");
    QTest::newRow("Mealy, F3") << TAutomatonId::Mealy << false << "miLoadAutomaton";
    QTest::newRow("Moore, button") << TAutomatonId::Moore << false << "bbLoadAutomaton";
    QTest::newRow("min Mealy") << TAutomatonId::MinMealy << false << "bbLoadAutomaton";
    QTest::newRow("min Moore") << TAutomatonId::MinMoore << false << "bbLoadAutomaton";
    QTest::newRow("Moore entered") << TAutomatonId::Moore << true << "bbLoadAutomaton";
    QTest::newRow("Mealy derived") << TAutomatonId::Mealy << true << "miLoadAutomaton";
  }
  void roundTrip() {
    QFETCH(TAutomatonId, id);
    QFETCH(bool, fromMoore);
    QFETCH(QString, load);
    if (fromMoore) Rig->Enter(SampleMoore());
    const QString Path = Rig->PathIn(IsMealy(id) ? "saved.mla" : "saved.mra");
    const QString Saved = TextOf(Rig->Window->GetWorkspace(), id);
    const char* const Save[] = {"miSaveMealy", "miSaveMoore", "miSaveMinMealy", "miSaveMinMoore"};
    Dialogs().SavePaths = {Path};
    Rig->Trigger(Save[static_cast<int>(id)]);
    QCOMPARE(ReadAll(Path), Saved);

    // Something else in the tables, the other direction, another page.
    if (IsMealy(id))
      Rig->Enter(MakeMoore(1, 1, 1, {1}, {{1}}));
    else
      Rig->Enter(MakeMealy(1, 1, 1, {{1, 1, 1, 1}}));
    Rig->Find<QTabWidget>("pcPages")->setCurrentIndex(1);
    Dialogs().OpenPaths = {Path};
    if (load == "miLoadAutomaton")
      QTest::keyClick(Rig->Window.get(), Qt::Key_F3);
    else
      Rig->Trigger(qPrintable(load));

    QCOMPARE(Dialogs().OpenRequests.size(), 1);
    const TWorkspace& Work = Rig->Window->GetWorkspace();
    QCOMPARE(MealyToMoore(), IsMealy(id));
    QCOMPARE(TextOf(Work, IsMealy(id) ? TAutomatonId::Mealy : TAutomatonId::Moore), Saved);
    QCOMPARE(Page(), 0);
    QCOMPARE(Rig->ResultCommands(), QList<bool>(11, true));
    QCOMPARE(Dialogs().Messages.size(), 1);
    QCOMPARE(Dialogs().Messages.first().Title, QString("Преобразование..."));
    QCOMPARE(Dialogs().Messages.first().Text, CompletionText);
    // The grids show the processed workspace, which came from the file.
    TWorkspace Loaded;
    TDirection Direction;
    QVERIFY(!LoadAutomatonFile(QFile::encodeName(Path).toStdString(), Loaded, Direction));
    TWindowRig Fresh;
    if (IsMealy(id))
      Fresh.Enter(Loaded.Mealy);
    else
      Fresh.Enter(Loaded.Moore);
    QCOMPARE(Rig->GridTexts(), Fresh.GridTexts());
    QCOMPARE(WorkspaceTexts(Work), WorkspaceTexts(Fresh.Window->GetWorkspace()));
  }

  void loadDialog() {
    const TFileDialogRequest& Load = Rig->Window->LoadDialog();
    // Cancelled: nothing changes, the folder included.
    const QStringList Grids = Rig->GridTexts();
    Rig->Trigger("bbLoadAutomaton");
    QCOMPARE(Dialogs().OpenRequests.size(), 1);
    const TFileDialogRequest& Asked = Dialogs().OpenRequests.first();
    QCOMPARE(Asked.Title, QString("Загрузить автомат..."));
    QCOMPARE(Asked.Filters.first(), QString("Мили или Мура (*.mla *.mra)"));
    QCOMPARE(Asked.SelectedFilter, 0);
    QCOMPARE(Asked.Directory, Rig->ProgramDir());
    QVERIFY(Dialogs().Messages.isEmpty());
    QCOMPARE(Rig->GridTexts(), Grids);
    QCOMPARE(Load.Directory, Rig->ProgramDir());

    // After a load the system chooses the folder of both dialogs.
    const QString Path = Rig->PathIn("one.mla");
    QVERIFY(WriteAll(Path, "0 1 1 1 1 1"));
    Dialogs().OpenPaths = {Path};
    Rig->Trigger("bbLoadAutomaton");
    QCOMPARE(Dialogs().Messages.size(), 1);
    QVERIFY(Rig->Window->LoadDialog().Directory.isEmpty());
    QVERIFY(Rig->Window->SaveDialog().Directory.isEmpty());
    Dialogs().SavePaths = {Rig->PathIn("again.mla")};
    Rig->Trigger("bbSaveMealy");
    QVERIFY(Dialogs().SaveRequests.last().Directory.isEmpty());
  }

  // A Moore file under a Mealy name is still a Moore automaton: the kind
  // decides, not the name.
  void kindDecides() {
    const QString Path = Rig->PathIn("moore.mla");
    QVERIFY(WriteAll(Path, "1\n2\n1\n2\n1 2\n2 2\n"));
    Dialogs().OpenPaths = {Path};
    Rig->Trigger("bbLoadAutomaton");
    QVERIFY(!MealyToMoore());
    QCOMPARE(TextOf(Rig->Window->GetWorkspace(), TAutomatonId::Moore),
             QString("1\r\n2\r\n1\r\n2\r\n1 2 \r\n2 2 \r\n"));
  }

  // A load that fails leaves the direction, the four automata, the grids and
  // the result commands exactly as they were; the error box tells why.
  void failedLoad_data() {
    QTest::addColumn<QByteArray>("content");  // empty: the path is a folder
    QTest::addColumn<bool>("stale");
    QTest::addColumn<bool>("entryMoore");
    QTest::addColumn<QString>("error");  // empty: the system's text for the path
    const QString Letter = "Invalid numeric input.";
    QTest::newRow("letter in a Mealy table")
        << QByteArray("0\r\n2\r\n2\r\n2\r\n2 1 \r\n1 x \r\n") << false << false << Letter;
    QTest::newRow("letter in a Moore file, Mealy entered")
        << QByteArray("1\r\n2\r\n1\r\n2\r\n1 2 \r\n2 y \r\n") << false << false << Letter;
    QTest::newRow("letter as a count, Moore entered")
        << QByteArray("0\r\nthree\r\n") << false << true << Letter;
    QTest::newRow("letter, results stale") << QByteArray("0 1 1 1 q") << true << false << Letter;
    QTest::newRow("unreadable (a folder)") << QByteArray() << false << false << QString();
    QTest::newRow("unreadable, results stale") << QByteArray() << true << true << QString();
  }
  void failedLoad() {
    QFETCH(QByteArray, content);
    QFETCH(bool, stale);
    QFETCH(bool, entryMoore);
    QFETCH(QString, error);
    if (entryMoore) Rig->Enter(SampleMoore());
    if (stale) Rig->Window->DisableResultCommands();
    const QString Path = Rig->PathIn("bad.mla");
    if (content.isEmpty()) {
      QVERIFY(QDir().mkdir(Path));
      TWorkspace Scratch;
      TDirection Direction;
      const auto Expected =
          LoadAutomatonFile(QFile::encodeName(Path).toStdString(), Scratch, Direction);
      QVERIFY(Expected.has_value());
      error = QString::fromLocal8Bit(Expected->Message.c_str()) + ".";
    } else {
      QVERIFY(WriteAll(Path, content));
    }
    const bool Direction = MealyToMoore();
    const QStringList Automata = WorkspaceTexts(Rig->Window->GetWorkspace());
    const QStringList Grids = Rig->GridTexts();
    const QList<bool> Results = Rig->ResultCommands();
    Rig->Find<QTabWidget>("pcPages")->setCurrentIndex(1);

    Dialogs().OpenPaths = {Path};
    Rig->Trigger("bbLoadAutomaton");
    ExpectErrorBox(error);
    QCOMPARE(MealyToMoore(), Direction);
    QCOMPARE(WorkspaceTexts(Rig->Window->GetWorkspace()), Automata);
    QCOMPARE(Rig->GridTexts(), Grids);
    QCOMPARE(Rig->ResultCommands(), Results);
    QCOMPARE(Page(), 1);
    // The entry side still follows the direction.
    QCOMPARE(Rig->Find<QWidget>("seMealyStateCount")->isEnabled(), Direction);
    QCOMPARE(Rig->Find<QWidget>("seMooreStateCount")->isEnabled(), !Direction);
  }
};

QTEST_MAIN(TWindowFilesTest)
#include "window_files_test.moc"
