// The window's remaining commands: the output-word dialog on the window's
// Mealy automaton, the help page, the about box and the feedback label.
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTest>
#include <memory>

#include "ui/click_label.h"
#include "window_rig.h"

using namespace kviral;

class TWindowCommandsTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TWindowRig> Rig;

  // What a modal window showed while it was open.
  struct TSeen {
    QString Name;
    QString Caption;
    QString Output;
    QWidget* Focus = nullptr;
  };

  // Opens the next modal window with Command, types Word into its input
  // field if it has one, and closes it.
  TSeen RunModal(const char* Command, const QString& Word = {}) {
    TSeen Seen;
    OnNextModal([&](QWidget& Modal) {
      Seen.Name = Modal.objectName();
      Seen.Caption = Modal.windowTitle();
      Seen.Focus = QApplication::focusWidget();
      if (auto* Input = Modal.findChild<QLineEdit*>("edInputWord")) {
        Input->clear();
        QTest::keyClicks(Input, Word);
        Seen.Output = Modal.findChild<QLineEdit*>("edOutputWord")->text();
      }
    });
    Rig->Trigger(Command);
    return Seen;
  }

 private slots:
  void init() { Rig = std::make_unique<TWindowRig>(); }
  void cleanup() { Rig.reset(); }

  // The dialog translates with the Mealy automaton the window holds now.
  void outputWord_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("button") << "bbOutputWord";
    QTest::newRow("menu item") << "miOutputWord";
  }
  void outputWord() {
    QFETCH(QString, command);
    // State 1 answers input 1 with 1 and goes to 2; state 2 answers it with
    // 2 and goes back; input 2 answers 2 and stays.
    Rig->Enter(MakeMealy(2, 2, 2, {{1, 1, 2, 1}, {1, 2, 1, 2}, {2, 1, 1, 2}, {2, 2, 2, 2}}));
    TSeen Seen = RunModal(qPrintable(command), "1121");
    QCOMPARE(Seen.Name, QString("fmInputOutputWord"));
    QCOMPARE(Seen.Caption, QString("Получение выходного слова..."));
    QCOMPARE(Seen.Output, QString(" 1 2 2 1"));
    QVERIFY(!Rig->OutputWord->isVisible());

    // Another automaton entered: the same dialog follows it.
    Rig->Enter(MakeMealy(1, 2, 3, {{1, 1, 1, 3}, {1, 2, 0, 0}}));
    Seen = RunModal(qPrintable(command), "1221");
    QCOMPARE(Seen.Output, QString(" 3 - - 3"));
    QVERIFY(Rig->Dialogs.Messages.isEmpty());
  }

  // F1 and the menu item open the page under the program's folder, whatever
  // the working folder is.
  void help_data() {
    QTest::addColumn<bool>("key");
    QTest::newRow("F1") << true;
    QTest::newRow("menu item") << false;
  }
  void help() {
    QFETCH(bool, key);
    const QString Working = QDir::currentPath();
    const auto Restore = qScopeGuard([Working] { QDir::setCurrent(Working); });
    QVERIFY(QDir::setCurrent(QDir::tempPath()));
    if (key)
      QTest::keyClick(Rig->Window.get(), Qt::Key_F1);
    else
      Rig->Trigger("miInformation");
    QCOMPARE(Rig->Opener.Opened.size(), 1);
    const QUrl Page = Rig->Opener.Opened.first();
    QVERIFY(Page.isLocalFile());
    QCOMPARE(Page.toLocalFile(), Rig->ProgramDir() + "help/html/help.html");
    QVERIFY(Rig->Dialogs.Messages.isEmpty());
  }

  // The program opens the page that the build puts beside it.
  void helpPageOfTheProgram() {
    Rig.reset();
    TFakeUserDialogs Dialogs;
    TRecordingOpener Opener;
    TMainWindowSetup Setup;
    Setup.UrlOpener = &Opener;
    TfmStateMachine Window(Dialogs, Setup);
    Window.findChild<QAction*>("miInformation")->trigger();
    QCOMPARE(Opener.Opened.size(), 1);
    QVERIFY(QFile::exists(Opener.Opened.first().toLocalFile()));
  }

  void about() {
    const TSeen Seen = RunModal("miAbout");
    QCOMPARE(Seen.Name, QString("fmAbout"));
    QCOMPARE(Seen.Caption, QString("О программе..."));
    QVERIFY(Seen.Focus != nullptr);
    QCOMPARE(Seen.Focus->objectName(), QString("bbOk"));
    QVERIFY(!Rig->About->isVisible());
    QVERIFY(Rig->Dialogs.Messages.isEmpty());
  }

  // A single click on the maker's label does nothing; a double click answers.
  void feedback() {
    auto* Label = Rig->Find<TClickLabel>("lbVelmorHint");
    QTest::mouseClick(Label, Qt::LeftButton);
    QVERIFY(Rig->Dialogs.Messages.isEmpty());
    QTest::mouseDClick(Label, Qt::LeftButton);
    QCOMPARE(Rig->Dialogs.Messages.size(), 1);
    const TShownMessage& Box = Rig->Dialogs.Messages.first();
    QCOMPARE(Box.Title, QString("Наш ответ на критику:"));
    QCOMPARE(Box.Text, QString("Отвянь, гнида!"));
    QVERIFY(Box.Icon == TMessageIcon::Error);
    QVERIFY(Box.Buttons == TMessageButtons::Ok);
  }
};

QTEST_MAIN(TWindowCommandsTest)
#include "window_commands_test.moc"
