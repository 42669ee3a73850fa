// The real message boxes, answered from a timer as a user would answer them,
// with Qt's texts in Russian, and the settings of the real file dialogs.
#include "ui/user_dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <functional>

#include "ui/qt_texts.h"

using namespace kviral;

Q_DECLARE_METATYPE(kviral::TMessageIcon)
Q_DECLARE_METATYPE(kviral::TMessageButtons)
Q_DECLARE_METATYPE(kviral::TMessageAnswer)

namespace {

// Runs Answer on the modal window of type T once it shows. A window that
// does not show within a minute fails the test, and every dialog then open
// is closed so the test ends instead of hanging.
template <class T>
void WhenShown(std::function<void(T&)> Answer) {
  auto* Poll = new QTimer(qApp);
  auto Waiting = std::make_shared<QElapsedTimer>();
  Waiting->start();
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Waiting, Answer] {
    auto* Window = qobject_cast<T*>(QApplication::activeModalWidget());
    if (Window && Window->isVisible()) {
      Poll->deleteLater();
      Answer(*Window);
    } else if (Waiting->elapsed() > 60000) {
      Poll->deleteLater();
      for (QWidget* Top : QApplication::topLevelWidgets()) {
        if (auto* Dialog = qobject_cast<QDialog*>(Top); Dialog && Dialog->isVisible()) {
          Dialog->reject();
        }
      }
      QFAIL("the dialog did not show");
    }
  });
  Poll->start(10);
}

}  // namespace

class TUserDialogsTest : public QObject {
  Q_OBJECT

 private:
  QTranslator QtTexts;
  const QStringList Filters = {"Мили или Мура (*.mla *.mra)", "Автоматы Мили (*.mla)",
                               "Автоматы Мура (*.mra)", "Все файлы (*)"};

 private slots:
  void initTestCase() { QVERIFY(InstallQtRussianTexts(QtTexts)); }

  void messageBox_data() {
    QTest::addColumn<TMessageIcon>("icon");
    QTest::addColumn<TMessageButtons>("buttons");
    QTest::addColumn<int>("press");
    QTest::addColumn<TMessageAnswer>("answer");
    QTest::addColumn<int>("boxIcon");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("question, Yes")
        << TMessageIcon::Question << TMessageButtons::YesNo << int(QMessageBox::Yes)
        << TMessageAnswer::Yes << int(QMessageBox::Question) << QStringList{"&Да", "&Нет"};
    QTest::newRow("question, No") << TMessageIcon::Question << TMessageButtons::YesNo
                                  << int(QMessageBox::No) << TMessageAnswer::No
                                  << int(QMessageBox::Question) << QStringList{"&Да", "&Нет"};
    QTest::newRow("information") << TMessageIcon::Information << TMessageButtons::Ok
                                 << int(QMessageBox::Ok) << TMessageAnswer::Ok
                                 << int(QMessageBox::Information) << QStringList{"OK"};
    QTest::newRow("warning") << TMessageIcon::Warning << TMessageButtons::Ok << int(QMessageBox::Ok)
                             << TMessageAnswer::Ok << int(QMessageBox::Warning)
                             << QStringList{"OK"};
    QTest::newRow("error") << TMessageIcon::Error << TMessageButtons::Ok << int(QMessageBox::Ok)
                           << TMessageAnswer::Ok << int(QMessageBox::Critical) << QStringList{"OK"};
  }
  void messageBox() {
    QFETCH(TMessageIcon, icon);
    QFETCH(TMessageButtons, buttons);
    QFETCH(int, press);
    QFETCH(TMessageAnswer, answer);
    QFETCH(int, boxIcon);
    QFETCH(QStringList, captions);
    QString Title, Text;
    int ShownIcon = -1;
    QStringList Shown;
    WhenShown<QMessageBox>([&](QMessageBox& Box) {
      Title = Box.windowTitle();
      Text = Box.text();
      Shown.clear();
      ShownIcon = Box.icon();
      for (QAbstractButton* Button : Box.buttons()) Shown << Button->text();
      Box.button(QMessageBox::StandardButton(press))->click();
    });
    TQtUserDialogs Dialogs;
    const TMessageAnswer Given = Dialogs.MessageBox(
        "Завершение работы...", "Вы действительно хотите завершить работу?", icon, buttons);
    QVERIFY(Given == answer);
    QCOMPARE(Title, QString("Завершение работы..."));
    QCOMPARE(Text, QString("Вы действительно хотите завершить работу?"));
    QCOMPARE(ShownIcon, boxIcon);
    Shown.sort();
    captions.sort();
    QCOMPARE(Shown, captions);
  }

  // The file dialogs are checked as they are set up, not run: a running
  // QFileDialog loads its folder in a thread of its own and answers a
  // scripted click only when that is done.
  void fileDialogs_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("open") << false << 0 << QString();
    QTest::newRow("save Mealy") << true << 1 << "mla";
    QTest::newRow("save Moore") << true << 2 << "mra";
  }
  void fileDialogs() {
    QFETCH(bool, save);
    QFETCH(int, filter);
    QFETCH(QString, suffix);
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const TFileDialogRequest Request{"Сохранить автомат Мили...", Folder.path(), Filters, filter,
                                     suffix};
    QFileDialog Dialog;
    if (save) {
      TQtUserDialogs::PrepareSaveDialog(Dialog, Request);
    } else {
      TQtUserDialogs::PrepareOpenDialog(Dialog, Request);
    }
    QCOMPARE(Dialog.windowTitle(), Request.Title);
    QCOMPARE(Dialog.directory().absolutePath(), QDir(Folder.path()).absolutePath());
    QCOMPARE(Dialog.nameFilters(), Filters);
    QCOMPARE(Dialog.selectedNameFilter(), Filters[filter]);
    QCOMPARE(Dialog.defaultSuffix(), suffix);
    QCOMPARE(Dialog.acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    QCOMPARE(Dialog.fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    QVERIFY(!Dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QVERIFY(Dialog.isSizeGripEnabled());
  }
};

QTEST_MAIN(TUserDialogsTest)
#include "user_dialogs_test.moc"
