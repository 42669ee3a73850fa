// The real message boxes and file dialogs, answered from a timer as a user
// would answer them, with Qt's texts in Russian.
#include "ui/user_dialogs.h"

#include <QApplication>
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

// Runs Answer on the modal window of type T once it shows; a window that
// never shows fails the test instead of hanging it.
template <class T>
void WhenShown(std::function<void(T&)> Answer) {
  auto* Poll = new QTimer(qApp);
  auto Tries = std::make_shared<int>(0);
  QObject::connect(Poll, &QTimer::timeout, Poll, [Poll, Tries, Answer] {
    if (auto* Window = qobject_cast<T*>(QApplication::activeModalWidget())) {
      Poll->deleteLater();
      Answer(*Window);
    } else if (++*Tries > 500) {
      Poll->deleteLater();
      if (QWidget* Other = QApplication::activeModalWidget()) Other->close();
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

  void openFile() {
    QTemporaryDir Folder;
    QVERIFY(Folder.isValid());
    const QString Path = Folder.filePath("automaton.mra");
    QFile File(Path);
    QVERIFY(File.open(QIODevice::WriteOnly));
    File.close();
    QString Title, Directory, Filter;
    WhenShown<QFileDialog>([&](QFileDialog& Dialog) {
      Title = Dialog.windowTitle();
      Directory = Dialog.directory().absolutePath();
      Filter = Dialog.selectedNameFilter();
      Dialog.selectFile(Path);
      static_cast<QDialog&>(Dialog).accept();  // as the Open or Save button does
    });
    TQtUserDialogs Dialogs;
    const QString Chosen =
        Dialogs.OpenFile({"Загрузить автомат...", Folder.path(), Filters, 0, QString()});
    QCOMPARE(Chosen, Path);
    QCOMPARE(Title, QString("Загрузить автомат..."));
    QCOMPARE(Directory, QDir(Folder.path()).absolutePath());
    QCOMPARE(Filter, Filters[0]);
  }

  void openCancelled() {
    WhenShown<QFileDialog>([](QFileDialog& Dialog) { Dialog.reject(); });
    TQtUserDialogs Dialogs;
    QCOMPARE(Dialogs.OpenFile({"Загрузить автомат...", QString(), Filters, 0, QString()}),
             QString());
  }

  // The save dialog adds the default extension and opens on the filter asked.
  void saveFile() {
    QTemporaryDir Folder;
    QString Filter;
    WhenShown<QFileDialog>([&](QFileDialog& Dialog) {
      Filter = Dialog.selectedNameFilter();
      Dialog.selectFile(Folder.filePath("new"));
      static_cast<QDialog&>(Dialog).accept();  // as the Open or Save button does
    });
    TQtUserDialogs Dialogs;
    const QString Chosen =
        Dialogs.SaveFile({"Сохранить автомат Мили...", Folder.path(), Filters, 1, "mla"});
    QCOMPARE(Chosen, Folder.filePath("new.mla"));
    QCOMPARE(Filter, Filters[1]);
  }
};

QTEST_MAIN(TUserDialogsTest)
#include "user_dialogs_test.moc"
