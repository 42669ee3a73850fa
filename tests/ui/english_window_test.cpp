// The window in English, as a user whose locale is not Russian sees it: the
// menus, pages and buttons in English with their captions whole, the
// dialogs too, Qt's own texts left in English, and the English help page
// where there is one.
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <cstdlib>
#include <memory>

#include "report/timing_diagram.h"
#include "tests/ui/fake_url_opener.h"
#include "tests/ui/fake_user_dialogs.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/window_test_base.h"
#include "ui/common/program_folders.h"
#include "ui/common/qt_texts.h"
#include "ui/common/qt_translation.h"
#include "ui/dialogs/about_dialog.h"
#include "ui/dialogs/check_dialog.h"
#include "ui/dialogs/output_word_dialog.h"
#include "ui/dialogs/reduction_dialog.h"
#include "ui/teaching/exercises_dialog.h"
#include "ui/teaching/grading_dialog.h"

using namespace kviral;
using namespace kviral::test;

class EnglishWindowTest : public WindowTestBase {
  Q_OBJECT

 private:
  GettextTranslator m_texts;

  static void expectLaidOut(QWidget& widget,
                            const QList<QPair<QString, QString>>& designedOverlaps = {}) {
    const QStringList problems = layoutProblems(widget, designedOverlaps) + cutCaptions(widget);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

 private slots:
  // A German user gets English: the program has no German.
  void initTestCase() {
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    unsetenv("LANGUAGE");
    QCOMPARE(useTranslations(QCoreApplication::applicationDirPath().toStdString()), "en");
    QCOMPARE(translationLanguage(), "en");
    QVERIFY(QCoreApplication::installTranslator(&m_texts));
  }

  void menusPagesAndButtonsInEnglish() {
    const auto menuTitle = [this](const char* name) { return m_rig->find<QMenu>(name)->title(); };
    QCOMPARE(menuTitle("miFile"), QStringLiteral("&File"));
    QCOMPARE(menuTitle("miEdit"), QStringLiteral("&Edit"));
    QCOMPARE(menuTitle("miAutomaton"), QStringLiteral("&Automata"));
    auto* pages = m_rig->find<QTabWidget>("pcPages");
    QCOMPARE(pages->tabText(0), QStringLiteral("Automata"));
    QCOMPARE(pages->tabText(pages->indexOf(m_rig->find<QWidget>("tsGraphs"))),
             QStringLiteral("Graphs"));
    QCOMPARE(m_rig->find<QAbstractButton>("bbProcessAutomatons")->text(),
             QStringLiteral("Convert automata"));
    QCOMPARE(m_rig->find<QAbstractButton>("bbClearMealy")->text(), QStringLiteral("Clear"));
    QCOMPARE(m_rig->find<QAction>("miExit")->text(), QStringLiteral("Exit"));
    // The same Russian word, another meaning.
    QCOMPARE(TimingDiagram::label(TimingRow::Output), std::string("Output"));
    QCOMPARE(TimingDiagram::label(TimingRow::Input), std::string("Input"));
    QVERIFY2(m_rig->window->windowTitle().startsWith(QStringLiteral("KVIRAL")),
             qPrintable(m_rig->window->windowTitle()));
  }

  // No caption of the window is cut by the longer English texts, on any
  // page.
  void captionsWhole() {
    QWidget& window = *m_rig->window;
    auto* pages = m_rig->find<QTabWidget>("pcPages");
    QStringList countLabels = {"lbMealyStateCount", "lbMealyInputCount", "lbMealyOutCount",
                               "lbMooreStateCount", "lbMooreInputCount", "lbMooreOutCount"};
    QStringList problems;
    for (int page = 0; page < pages->count(); ++page) {
      pages->setCurrentIndex(page);
      problems << cutCaptions(window, countLabels);
    }
    problems.removeDuplicates();
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  void dialogsInEnglish() {
    FakeUserDialogs dialogs;
    RecordingUrlOpener opener;
    AboutDialog about(opener, dialogs);
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    expectLaidOut(about, {{"bvPhoto", "imgPhoto"}});
    ExercisesDialog exercises(dialogs);
    exercises.show();
    QVERIFY(QTest::qWaitForWindowExposed(&exercises));
    expectLaidOut(exercises);
    GradingDialog grading(dialogs);
    grading.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grading));
    expectLaidOut(grading);
    CheckDialog check(workspace(), {});
    check.show();
    QVERIFY(QTest::qWaitForWindowExposed(&check));
    expectLaidOut(check);
    ReductionDialog reduction(workspace(), {});
    reduction.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reduction));
    expectLaidOut(reduction);
    OutputWordDialog word(workspace().mealy, dialogs);
    word.show();
    QVERIFY(QTest::qWaitForWindowExposed(&word));
    expectLaidOut(word);
  }

  // Qt's own texts are English already: no translation of them is loaded.
  void qtTextsStayEnglish() {
    QTranslator qtTexts;
    QVERIFY(!installQtTexts(qtTexts, translationLanguage()));
    QVERIFY(qtTexts.isEmpty());
  }

  // The English page where it lies beside the Russian one, else the Russian.
  void helpPageInTheLanguage() {
    QTemporaryDir data;
    QVERIFY(data.isValid());
    const QString dir = data.path() + QLatin1Char('/');
    QVERIFY(QDir(dir).mkpath(QStringLiteral("help/html/en")));
    const QString russian = dir + QStringLiteral("help/html/help.html");
    const QString english = dir + QStringLiteral("help/html/en/help.html");
    QVERIFY(QFile(russian).open(QIODevice::WriteOnly));
    QCOMPARE(helpPage(dir, "en"), russian);
    QVERIFY(QFile(english).open(QIODevice::WriteOnly));
    QCOMPARE(helpPage(dir, "en"), english);
    QCOMPARE(helpPage(dir, "ru"), russian);
    QCOMPARE(helpPage(dir, "xx"), russian);
  }
};

QTEST_MAIN(EnglishWindowTest)
#include "english_window_test.moc"
