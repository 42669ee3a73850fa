// The output-word dialog, driven through its controls as a user would. The
// translation itself, case by case, is in tests/model/word_test.cpp.
#include "ui/dialogs/output_word_dialog.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "model/word.h"
#include "report/user_texts.h"
#include "tests/ui/fake_user_dialogs.h"
#include "tests/ui/layout_checks.h"
#include "tests/ui/model_values.h"

using namespace kviral;
using namespace kviral::test;

namespace {

// 2 states, 3 inputs, 2 outputs. Input 3 has no next state in either state:
// state 1 answers 2 and stays, state 2 has nothing at all.
MealyAutomaton threeInputs() {
  return makeMealy(2, {{{2, 1}, {1, 2}, {0, 2}}, {{1, 2}, {2, 1}, {0, 0}}});
}

// 1 state, 2 inputs, 12 outputs: output symbols are two characters.
MealyAutomaton twelveOutputs() {
  return makeMealy(12, {{{1, 5}, {0, 0}}});
}

}  // namespace

class OutputWordDialogTest : public QObject {
  Q_OBJECT

 private:
  MealyAutomaton m_mealy;  // the window's automaton, as the dialog sees it
  FakeUserDialogs m_dialogs;
  std::unique_ptr<OutputWordDialog> m_dialog;

  template <typename T>
  T* control(const char* name) {
    T* found = m_dialog->findChild<T*>(QLatin1String(name));
    if (found == nullptr) qFatal("control %s is missing", name);
    return found;
  }
  QLineEdit* inputWord() { return control<QLineEdit>("edInputWord"); }
  QLineEdit* outputWord() { return control<QLineEdit>("edOutputWord"); }
  QCheckBox* formatOut() { return control<QCheckBox>("cbxFormatOut"); }

  void type(const QString& word) {
    inputWord()->clear();
    QTest::keyClicks(inputWord(), word);
  }

 private slots:
  void init() {
    m_mealy = threeInputs();
    m_dialogs.messages.clear();
    m_dialog = std::make_unique<OutputWordDialog>(m_mealy, m_dialogs);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
  }
  void cleanup() { m_dialog.reset(); }

  // A dialog of fixed size whose controls lie side by side with their
  // captions whole, also once the lengths are written; the answer can be
  // read and copied, not typed over.
  void layout() {
    QCOMPARE(m_dialog->minimumSize(), m_dialog->maximumSize());
    QVERIFY(!m_dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    m_mealy = makeMealy(12, {{{1, 5},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0},
                              {0, 0}}});
    type(QStringLiteral("0101"));
    const QStringList problems = layoutProblems(*m_dialog) + cutCaptions(*m_dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY(outputWord()->isReadOnly());
    QCOMPARE(outputWord()->palette().color(QPalette::Base),
             outputWord()->palette().color(QPalette::Window));
    QVERIFY(inputWord()->font().fixedPitch());
  }

  void tabOrder() {
    QStringList order;
    QWidget* w = inputWord();
    do {
      if (w->focusPolicy() & Qt::TabFocus) order << w->objectName();
      w = w->nextInFocusChain();
    } while (w != inputWord());
    QCOMPARE(order,
             QStringList({"edInputWord", "edOutputWord", "bbHelp", "bbClose", "cbxFormatOut"}));
  }

  // One word through the dialog: the answer and both symbol lengths.
  void translation() {
    m_mealy = makeMealy(11, {{{1, 11}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}});
    QVERIFY(formatOut()->isChecked());
    type(QStringLiteral("1"));
    QCOMPARE(outputWord()->text(), QStringLiteral(" 11"));
    QCOMPARE(control<QLabel>("lbInputCharsInfo")->text(),
             QStringLiteral("Длина входного символа: 1"));
    QCOMPARE(control<QLabel>("lbOutCharsInfo")->text(),
             QStringLiteral("Длина выходного символа: 2"));
    type(QStringLiteral("6"));
    QCOMPARE(outputWord()->text(), QStringLiteral("<введите правильное входное слово>"));
  }

  // The word is translated again from state 1 on every change.
  void everyKeystrokeRecalculates() {
    QTest::keyClick(inputWord(), Qt::Key_1);
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1"));
    QTest::keyClick(inputWord(), Qt::Key_2);
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1 1"));
    QTest::keyClick(inputWord(), Qt::Key_Backspace);
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1"));
    QTest::keyClick(inputWord(), Qt::Key_Backspace);
    QTest::keyClick(inputWord(), Qt::Key_1);
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1"));
  }

  void formatToggleRecalculates() {
    type(QStringLiteral("121"));
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1 1 2"));
    QTest::mouseClick(formatOut(), Qt::LeftButton);
    QVERIFY(!formatOut()->isChecked());
    QCOMPARE(outputWord()->text(), QStringLiteral("112"));
    QTest::keyClick(formatOut(), Qt::Key_Space);
    QVERIFY(formatOut()->isChecked());
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1 1 2"));
  }

  // From 100 inputs and outputs on, three digits a symbol, in the word, the
  // answer and the labels; the labels still fit.
  void threeDigitSymbols() {
    QTest::mouseClick(control<QPushButton>("bbClose"), Qt::LeftButton);
    MealyRows rows(1);
    for (int x = 1; x <= MaxTableSize; ++x)
      rows[0].push_back({1, Number(x == MaxTableSize ? 0 : x)});
    m_mealy = makeMealy(MaxTableSize, rows);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    type(QStringLiteral("007120255"));
    QCOMPARE(outputWord()->text(), QStringLiteral(" 007 120 ---"));
    type(QStringLiteral("0071"));
    QCOMPARE(outputWord()->text(), QString::fromUtf8(WrongInputWordText.data()));
    QCOMPARE(control<QLabel>("lbInputCharsInfo")->text(),
             QStringLiteral("Длина входного символа: 3"));
    QCOMPARE(control<QLabel>("lbOutCharsInfo")->text(),
             QStringLiteral("Длина выходного символа: 3"));
    const QStringList problems = layoutProblems(*m_dialog) + cutCaptions(*m_dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
  }

  // The automaton may change while the dialog is hidden (a new processing
  // run): shown again, the kept word is translated anew and typing goes on.
  void showingAgainRecalculatesAndFocuses() {
    type(QStringLiteral("11"));
    QCOMPARE(outputWord()->text(), QStringLiteral(" 1 2"));
    QTest::mouseClick(control<QPushButton>("bbClose"), Qt::LeftButton);
    QVERIFY(!m_dialog->isVisible());

    m_mealy = twelveOutputs();
    control<QPushButton>("bbClose")->setFocus();
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QCOMPARE(inputWord()->text(), QStringLiteral("11"));
    QCOMPARE(outputWord()->text(), QStringLiteral(" 05 05"));
    QCOMPARE(control<QLabel>("lbOutCharsInfo")->text(),
             QStringLiteral("Длина выходного символа: 2"));
    QCOMPARE(m_dialog->focusWidget(), inputWord());
  }

  void helpBox() {
    QTest::mouseClick(control<QPushButton>("bbHelp"), Qt::LeftButton);
    QCOMPARE(m_dialogs.messages.size(), 1);
    const ShownMessage& help = m_dialogs.messages.first();
    QCOMPARE(help.title, QStringLiteral("Помощь"));
    QCOMPARE(help.icon, MessageIcon::Information);
    QCOMPARE(help.buttons, MessageButtons::Ok);
    QVERIFY2(help.text.contains(QStringLiteral("Форматный вывод")), qPrintable(help.text));
    QVERIFY(m_dialog->isVisible());
  }

  void closeButtonEndsModalShowing() {
    m_dialog->hide();
    QTimer::singleShot(
        0, this, [this] { QTest::mouseClick(control<QPushButton>("bbClose"), Qt::LeftButton); });
    QTimer::singleShot(5000, m_dialog.get(), [this] { m_dialog->done(42); });  // never hang
    QCOMPARE(m_dialog->exec(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(OutputWordDialogTest)
#include "output_word_dialog_test.moc"
