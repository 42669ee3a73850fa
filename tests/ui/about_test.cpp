// The about box: its texts and layout, the focus on OK, and the two links.
#include "ui/dialogs/about.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "ui/dialogs/url_opener.h"

using namespace kviral;

namespace {

class TRecordingOpener final : public IUrlOpener {
 public:
  void OpenUrl(const QUrl& Url) override { Opened.append(Url); }
  QList<QUrl> Opened;
};

const QString Separator = QStringLiteral("----------------");

// The description, line by line, as the program must show it.
const QStringList Description = {
    "  КВИРАЛ - программа ",
    "обработки конечных автоматов",
    "Мили и Мура.",
    " Данная программа обрабатывает ",
    "конечные автоматы Мили ",
    "и Мура, включая автоматы с ",
    "неопределенными состояниями",
    "Прграмма выполняет следующие ",
    "функции:",
    "1) Преобразование входных ",
    "последовательностей в ",
    "выходные",
    "2) Преобразование автомата ",
    "Мили ",
    "в эквивалентный автомат ",
    "Мура и обратно",
    "3) Минимизация числа состояний ",
    "автоматов Мили и Мура",
    "4) Преобразование таблично ",
    "заданных автоматов Мили и ",
    "Мура в графическую форму",
    "",
    "Допустимое число состояний не ",
    "более 32",
    "",
    "  Исходные данные вводятся в ",
    "таблицы при помощи ",
    "клавиатуры. При этом ",
    "указывается только номер",
    "состояния или выходного сигнала ",
    "(без буквенного ",
    "префикса).",
    "",
    "Направление преобразования ",
    "автомата определяется ",
    "радиокнопкой на вкладке ",
    "\"Автоматы\".",
    "Для преобразования автомата ",
    "необходимо нажать кнопку ",
    "\"Преобразовать автоматы\". ",
    "После преобразования станет ",
    "доступным построение графов.",
    "Минимизация проводится и для ",
    "автомата Мили и для ",
    "автомата Мура одновременно.",
    "",
    "При задании входного слова ",
    "следует последовательно ",
    "ввести только номера входных ",
    "сигналов.",
    "",
    "----------------",
};

}  // namespace

class AboutTest : public QObject {
  Q_OBJECT

 private:
  TRecordingOpener Opener;
  std::unique_ptr<TfmAbout> About;

  template <typename T>
  T* Control(const char* Name) {
    T* Found = About->findChild<T*>(QLatin1String(Name));
    if (Found == nullptr) qFatal("control %s is missing", Name);
    return Found;
  }

 private slots:
  void init() {
    Opener.Opened.clear();
    About = std::make_unique<TfmAbout>(Opener);
    About->show();
    QVERIFY(QTest::qWaitForWindowExposed(About.get()));
  }
  void cleanup() { About.reset(); }

  void windowAndTexts() {
    QCOMPARE(About->windowTitle(), QStringLiteral("О программе..."));
    QCOMPARE(About->size(), QSize(353, 288));
    QCOMPARE(About->minimumSize(), About->maximumSize());
    QVERIFY(!About->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!About->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    auto* Title = Control<QLabel>("lbTitle");
    QCOMPARE(Title->text(), QStringLiteral("КВИРАЛ"));
    QVERIFY(Title->font().bold());
    QCOMPARE(Title->font().pixelSize(), 24);
    QCOMPARE(Title->geometry(), QRect(0, 0, 353, 24));

    auto* Version = Control<QLabel>("lbVersionInfo");
    QVERIFY(Version->text().startsWith(QStringLiteral("Версия ")));
    QVERIFY(Version->text().contains(QStringLiteral("1.0.0")));
    QVERIFY(Version->text().contains(QStringLiteral("15.12.2026")));
    QVERIFY(Version->alignment().testFlag(Qt::AlignRight));
    QCOMPARE(Version->geometry(), QRect(0, 24, 353, 16));

    auto* Logo = Control<QLabel>("lbVelmorLogo");
    QCOMPARE(Logo->text(), QStringLiteral("Velmor Soft®"));
    QVERIFY(Logo->font().bold());
    QCOMPARE(Logo->font().pixelSize(), 19);
    QVERIFY(QFontMetrics(Logo->font()).horizontalAdvance(Logo->text()) <= Logo->width());
    QVERIFY(Logo->alignment().testFlag(Qt::AlignHCenter));
    QCOMPARE(Logo->geometry(), QRect(216, 48, 137, 24));

    QCOMPARE(Control<QWidget>("memAbout")->geometry(), QRect(8, 48, 201, 201));
    QCOMPARE(Control<QWidget>("bvPhoto")->geometry(), QRect(216, 88, 129, 129));
    QCOMPARE(Control<QFrame>("bvPhoto")->frameShadow(), QFrame::Sunken);
    QCOMPARE(Control<QWidget>("bbOk")->geometry(), QRect(216, 224, 129, 25));
    auto* Photo = Control<QLabel>("imgPhoto");
    QCOMPARE(Photo->pos(), QPoint(220, 92));
    QVERIFY(!Photo->pixmap().isNull());
    QCOMPARE(Photo->pixmap().size(), QSize(120, 120));
  }

  void aboutTextLineByLine() {
    auto* Memo = Control<QPlainTextEdit>("memAbout");
    QVERIFY(Memo->isReadOnly());
    QCOMPARE(Memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QStringList Lines = Memo->toPlainText().split(QLatin1Char('\n'));
    QVERIFY(Lines.size() > Description.size());
    for (qsizetype i = 0; i < Description.size(); ++i) {
      QCOMPARE(Lines[i], Description[i]);
    }
    // Credits: non-empty blocks separated by the same line; no block is empty.
    const QStringList Credits = Lines.mid(Description.size());
    QVERIFY(Credits.count(Separator) >= 1);
    QVERIFY(Credits.first() != Separator);
    QVERIFY(Credits.last() != Separator);
    for (qsizetype i = 1; i < Credits.size(); ++i) {
      QVERIFY(!(Credits[i] == Separator && Credits[i - 1] == Separator));
    }
    QVERIFY(Credits.join(QLatin1Char('\n')).contains(QStringLiteral("команда КВИРАЛ")));
  }

  void focusOnOkAndEnterCloses() {
    QCOMPARE(About->focusWidget(), Control<QWidget>("bbOk"));
    QStringList Order;
    for (QWidget* W = About->focusWidget()->nextInFocusChain(); W != About->focusWidget();
         W = W->nextInFocusChain()) {
      if (W->focusPolicy() & Qt::TabFocus) Order << W->objectName();
    }
    QCOMPARE(Order, QStringList({"memAbout"}));

    QTest::keyClick(About->focusWidget(), Qt::Key_Return);
    QVERIFY(!About->isVisible());
    QCOMPARE(About->result(), int(QDialog::Accepted));
  }

  void okButtonEndsModalShowingAndFocusesAgain() {
    About->hide();
    Control<QWidget>("memAbout")->setFocus();
    QTimer::singleShot(0, this, [this] {
      QCOMPARE(About->focusWidget(), Control<QWidget>("bbOk"));
      QTest::mouseClick(Control<QPushButton>("bbOk"), Qt::LeftButton);
    });
    QTimer::singleShot(5000, About.get(), [this] { About->done(42); });  // never hang
    QCOMPARE(About->exec(), int(QDialog::Accepted));
  }

  void links_data() {
    QTest::addColumn<QString>("Label");
    QTest::addColumn<QString>("Caption");
    QTest::addColumn<QUrl>("Target");
    QTest::newRow("site") << "lbSite"
                          << "https://kviral.example.org/" << QUrl("https://kviral.example.org/");
    QTest::newRow("e-mail") << "lbemail"
                            << "e-mail: kviral@example.org" << QUrl("mailto:kviral@example.org");
  }

  void links() {
    QFETCH(QString, Label);
    QFETCH(QString, Caption);
    QFETCH(QUrl, Target);
    auto* Link = Control<QLabel>(Label.toLatin1().constData());
    QCOMPARE(Link->text(), Caption);
    QVERIFY(Link->toolTip().isEmpty());  // the target is a hint, not a tooltip
    QCOMPARE(Link->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(Link->font().bold());
    QVERIFY(Link->font().underline());
    QCOMPARE(Link->palette().color(QPalette::WindowText), QColor(Qt::blue));

    QTest::mouseClick(Link, Qt::RightButton);
    QVERIFY(Opener.Opened.isEmpty());
    QTest::mouseClick(Link, Qt::LeftButton);
    QCOMPARE(Opener.Opened, QList<QUrl>{Target});
    QVERIFY(About->isVisible());
  }
};

QTEST_MAIN(AboutTest)
#include "about_test.moc"
