// The output-word dialog, driven through its controls as a user would.
#include "ui/dialogs/input_output_word.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <initializer_list>
#include <memory>

#include "model/automaton.h"
#include "tests/ui/fake_user_dialogs.h"
#include "ui/user_dialogs.h"

using namespace kviral;

namespace {

// The output field shows this text for any input word that does not parse, and the translation
// rows expect it wherever the word is rejected.
const QString WrongWord = QStringLiteral("<введите правильное входное слово>");

// One transition: in state State, input Input leads to state Next and produces output Output. A
// Next of 0, as in ThreeInputs, leaves the next state undefined.
struct TCell {
  int State, Input, Next, Output;
};

// Any nonzero return from SetSize or SetCell aborts the whole run with qFatal, so a malformed
// fixture can never pass as a quietly wrong automaton. Cells not listed stay as SetSize left them,
// which the rows read as undefined.
TMealyAutomaton MakeMealy(int States, int Inputs, int Outputs, std::initializer_list<TCell> Cells) {
  TMealyAutomaton Mealy;
  TNumber S = static_cast<TNumber>(States), I = static_cast<TNumber>(Inputs),
          O = static_cast<TNumber>(Outputs);
  if (Mealy.SetSize(S, I, O) != 0) qFatal("bad test automaton size");
  for (const TCell& C : Cells) {
    if (Mealy.SetCell(static_cast<TNumber>(C.State), static_cast<TNumber>(C.Input),
                      static_cast<TNumber>(C.Next), static_cast<TNumber>(C.Output)) != 0) {
      qFatal("bad test automaton cell");
    }
  }
  return Mealy;
}

// 2 states, 3 inputs, 2 outputs. Input 3 has no next state in either state:
// state 1 answers 2 and stays, state 2 has nothing at all.
TMealyAutomaton ThreeInputs() {
  // Tracing "121" from state 1: input 1 goes to state 2 with output 1, input 2 stays in state 2
  // with output 1, and input 1 goes back to state 1 with output 2. That gives "112", or " 1 1 2"
  // when formatted. With "131", input 3 in state 2 has no cell, so the output is "-" and the state
  // stays 2, giving "1-2".
  return MakeMealy(2, 3, 2, {{1, 1, 2, 1}, {1, 2, 1, 2}, {1, 3, 0, 2}, {2, 1, 1, 2}, {2, 2, 2, 1}});
}

// 2 states, 12 inputs, 2 outputs: symbols are two characters.
TMealyAutomaton TwelveInputs() {
  // Input 9 is defined only so that the "$9x1" row can reach it. From state 1, input 9 goes to
  // state 2 with output 1, and input 1 then gives output 2.
  return MakeMealy(2, 12, 2,
                   {{1, 1, 1, 2}, {1, 2, 2, 2}, {1, 9, 2, 1}, {2, 1, 1, 2}, {2, 2, 2, 1}});
}

// 1 state, 2 inputs, 12 outputs: output symbols are two characters.
TMealyAutomaton TwelveOutputs() {
  // Input 1 gives output 5, which is printed as "05" at symbol length 2. Input 2 is undefined and
  // is printed as "--".
  return MakeMealy(1, 2, 12, {{1, 1, 1, 5}});
}

// Checks that each symbol length follows its own alphabet: the 5 inputs give an input length of 1,
// and the 11 outputs give an output length of 2, so output 11 is printed as " 11".
TMealyAutomaton FiveByEleven() {
  return MakeMealy(1, 5, 11, {{1, 1, 1, 11}});
}

}  // namespace

// Lets whole automata be stored as values in the Automaton column of translation_data.
Q_DECLARE_METATYPE(TMealyAutomaton)

class InputOutputWordTest : public QObject {
  Q_OBJECT

 private:
  // The dialog works on this very object. translation assigns a new automaton here, and
  // everyKeystrokeRecalculates reads GetCurrentState from here. Because members are destroyed in
  // reverse order, this object, declared before Dialog, still exists while the dialog is
  // destroyed.
  TMealyAutomaton Mealy = ThreeInputs();
  // Records every message box the dialog asks for in Messages instead of showing one, so helpBox
  // can inspect the help text without blocking. init clears it for each test.
  TFakeUserDialogs Dialogs;
  std::unique_ptr<TfmInputOutputWord> Dialog;

  // Fails with qFatal instead of QVERIFY, because QVERIFY returns from the enclosing function and
  // cannot be used in a helper that returns a pointer.
  template <typename T>
  T* Control(const char* Name) {
    T* Found = Dialog->findChild<T*>(QLatin1String(Name));
    if (Found == nullptr) qFatal("control %s is missing", Name);
    return Found;
  }
  QLineEdit* InputWord() { return Control<QLineEdit>("edInputWord"); }
  QLineEdit* OutputWord() { return Control<QLineEdit>("edOutputWord"); }
  QCheckBox* FormatOut() { return Control<QCheckBox>("cbxFormatOut"); }

  // Every character is a separate key event, so the dialog recalculates after each one, just as it
  // would for a user typing.
  void Type(const QString& Word) {
    InputWord()->clear();
    for (QChar Char : Word) {
      // keyClick with a char only handles Latin-1, so any other character, such as Cyrillic, is
      // sent as a raw event with Key_unknown that carries the character as its text.
      if (Char.unicode() < 128) {
        QTest::keyClick(InputWord(), Char.toLatin1());
      } else {
        QTest::sendKeyEvent(QTest::Click, InputWord(), Qt::Key_unknown, QString(Char),
                            Qt::NoModifier);
      }
    }
  }

 private slots:
  // Every test gets a fresh automaton, because earlier tests replace Mealy or move its current
  // state. Waiting for exposure makes the geometry and focus checks see a dialog that is actually
  // laid out.
  void init() {
    Mealy = ThreeInputs();
    Dialogs.Messages.clear();
    Dialog = std::make_unique<TfmInputOutputWord>(Mealy, Dialogs);
    Dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
  }
  void cleanup() { Dialog.reset(); }

  // The minimum and maximum sizes are equal, which fixes the dialog at 496 by 136.
  void windowAndControls() {
    QCOMPARE(Dialog->windowTitle(), QStringLiteral("Получение выходного слова..."));
    QCOMPARE(Dialog->size(), QSize(496, 136));
    QCOMPARE(Dialog->minimumSize(), Dialog->maximumSize());
    const Qt::WindowFlags Flags = Dialog->windowFlags();
    QVERIFY(Flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!Flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!Flags.testFlag(Qt::WindowContextHelpButtonHint));

    struct TPlace {
      const char* Name;
      QRect Geometry;
    };
    for (const TPlace& P :
         {TPlace{"edInputWord", {8, 24, 481, 24}}, TPlace{"edOutputWord", {8, 72, 481, 24}},
          TPlace{"bbHelp", {368, 104, 27, 25}}, TPlace{"bbClose", {400, 104, 91, 25}}}) {
      QCOMPARE(Control<QWidget>(P.Name)->geometry(), P.Geometry);
    }
    // The check box may grow to the left when the platform's font is wider,
    // but its caption is never cut and it never reaches the help button.
    const QRect Format = FormatOut()->geometry();
    // The right edge of the check box is pinned at 360, which is 240 + 121 - 1 and lies left of
    // the help button at 368. Only its left edge may move leftwards for a wider font.
    QCOMPARE(Format.right(), 240 + 121 - 1);
    QCOMPARE(Format.top(), 112);
    QCOMPARE(Format.height(), 17);
    QVERIFY(Format.left() <= 240);
    QVERIFY(Format.width() >= FormatOut()->sizeHint().width());
    QVERIFY(Format.left() > Control<QLabel>("lbInputCharsInfo")->geometry().right());
    QCOMPARE(Control<QLabel>("lbInputWord")->pos(), QPoint(8, 8));
    QCOMPARE(Control<QLabel>("lbOutputWord")->pos(), QPoint(8, 56));
    QCOMPARE(Control<QLabel>("lbInputCharsInfo")->pos(), QPoint(16, 100));
    QCOMPARE(Control<QLabel>("lbOutCharsInfo")->pos(), QPoint(8, 116));

    QCOMPARE(Control<QLabel>("lbInputWord")->text(), QStringLiteral("Введите входное слово:"));
    QCOMPARE(Control<QLabel>("lbOutputWord")->text(), QStringLiteral("Выходное слово:"));
    QCOMPARE(Control<QPushButton>("bbClose")->text(), QStringLiteral("Закрыть"));
    QVERIFY(Control<QPushButton>("bbHelp")->text().isEmpty());
    QVERIFY(!Control<QPushButton>("bbHelp")->icon().isNull());
    QCOMPARE(FormatOut()->text(), QStringLiteral("Форматный вывод"));
    QVERIFY(FormatOut()->isChecked());

    QCOMPARE(InputWord()->toolTip(), QStringLiteral("Здесь следует ввести входное слово"));
    QCOMPARE(OutputWord()->toolTip(), QStringLiteral("Выходное слово"));
    QCOMPARE(FormatOut()->toolTip(), QStringLiteral("Разделять сигналы выходного слова пробелами"));
    QVERIFY(Control<QLabel>("lbInputCharsInfo")->toolTip().isEmpty());
    QVERIFY(Control<QLabel>("lbOutCharsInfo")->toolTip().isEmpty());

    QVERIFY(OutputWord()->isReadOnly());
    // The read-only output field is painted with the window colour, so it does not look editable.
    QCOMPARE(OutputWord()->palette().color(QPalette::Base),
             OutputWord()->palette().color(QPalette::Window));
    QVERIFY(InputWord()->font().fixedPitch());
    QCOMPARE(InputWord()->font().pixelSize(), 13);
    QCOMPARE(Dialog->font().pixelSize(), 13);
    QCOMPARE(FormatOut()->font().pixelSize(), 11);
  }

  // Walks the focus chain once around, starting and ending at the input field, and records only
  // widgets that accept Tab focus, so the labels never appear.
  void tabOrder() {
    QStringList Order;
    QWidget* W = InputWord();
    do {
      if (W->focusPolicy() & Qt::TabFocus) Order << W->objectName();
      W = W->nextInFocusChain();
    } while (W != InputWord());
    QCOMPARE(Order,
             QStringList({"edInputWord", "edOutputWord", "bbHelp", "bbClose", "cbxFormatOut"}));
  }

  // The two length columns are strings because they are appended directly to the label captions
  // that translation checks.
  void translation_data() {
    QTest::addColumn<TMealyAutomaton>("Automaton");
    QTest::addColumn<bool>("Formatted");
    QTest::addColumn<QString>("Word");
    QTest::addColumn<QString>("Output");
    QTest::addColumn<QString>("InputLength");
    QTest::addColumn<QString>("OutputLength");

    const TMealyAutomaton A = ThreeInputs();
    QTest::newRow("formatted: a blank before each symbol") << A << true << "121"
                                                           << " 1 1 2"
                                                           << "1"
                                                           << "1";
    QTest::newRow("plain: symbols side by side") << A << false << "121"
                                                 << "112"
                                                 << "1"
                                                 << "1";
    QTest::newRow("empty word") << A << true << "" << WrongWord << "1"
                                << "1";
    QTest::newRow("0 is no input") << A << true << "0" << WrongWord << "1"
                                   << "1";
    QTest::newRow("4 is above the input count") << A << true << "4" << WrongWord << "1"
                                                << "1";
    QTest::newRow("a letter") << A << true << "a" << WrongWord << "1"
                              << "1";
    QTest::newRow("a single blank") << A << true << " " << WrongWord << "1"
                                    << "1";
    QTest::newRow("a bad symbol after good ones") << A << true << "12x" << WrongWord << "1"
                                                  << "1";
    QTest::newRow("undefined transition keeps the state") << A << true << "33"
                                                          << " 2 2"
                                                          << "1"
                                                          << "1";
    QTest::newRow("undefined output is -") << A << true << "13"
                                           << " 1 -"
                                           << "1"
                                           << "1";
    QTest::newRow("undefined output, plain") << A << false << "131"
                                             << "1-2"
                                             << "1"
                                             << "1";
    QTest::newRow("a Cyrillic letter") << A << true << "1я" << WrongWord << "1"
                                       << "1";

    const TMealyAutomaton B = TwelveInputs();
    // Traced from state 1, "$9" is read as input 9 (state 2, output 1) and "x1" as input 1 (state
    // 1, output 2).
    QTest::newRow("12 inputs: hexadecimal prefixes") << B << true << "$9x1"
                                                     << " 1 2"
                                                     << "2"
                                                     << "1";
    QTest::newRow("12 inputs: 0102 is 1 and 2") << B << true << "0102"
                                                << " 2 2"
                                                << "2"
                                                << "1";
    // With two-character symbols, the leftover final digit of "010" rejects the whole word.
    QTest::newRow("12 inputs: odd length") << B << true << "010" << WrongWord << "2"
                                           << "1";
    // A trailing blank rejects the word, while the leading blank in the next row is accepted and "
    // 1" is read as input 1.
    QTest::newRow("12 inputs: trailing blank") << B << true << "1 " << WrongWord << "2"
                                               << "1";
    QTest::newRow("12 inputs: leading blank") << B << true << " 1"
                                              << " 2"
                                              << "2"
                                              << "1";
    QTest::newRow("12 inputs: 13 is above the count") << B << true << "13" << WrongWord << "2"
                                                      << "1";

    const TMealyAutomaton C = TwelveOutputs();
    QTest::newRow("12 outputs: 05 and --") << C << true << "12"
                                           << " 05 --"
                                           << "1"
                                           << "2";
    QTest::newRow("12 outputs, plain") << C << false << "121"
                                       << "05--05"
                                       << "1"
                                       << "2";
    QTest::newRow("12 outputs, wrong word") << C << true << "3" << WrongWord << "1"
                                            << "2";

    QTest::newRow("5 inputs, 11 outputs: lengths 1 and 2") << FiveByEleven() << true << "1"
                                                           << " 11"
                                                           << "1"
                                                           << "2";
  }

  // Mealy is replaced before the check box is set and the word typed, so the output that both of
  // those steps trigger is computed against this row's automaton.
  void translation() {
    QFETCH(TMealyAutomaton, Automaton);
    QFETCH(bool, Formatted);
    QFETCH(QString, Word);
    QFETCH(QString, Output);
    QFETCH(QString, InputLength);
    QFETCH(QString, OutputLength);

    Mealy = Automaton;
    FormatOut()->setChecked(Formatted);
    Type(Word);
    if (Word.isEmpty()) Dialog->edInputWordChange();  // nothing typed, nothing changed

    QCOMPARE(InputWord()->text(), Word);
    QCOMPARE(OutputWord()->text(), Output);
    QCOMPARE(Control<QLabel>("lbInputCharsInfo")->text(),
             QStringLiteral("Длина входного символа: ") + InputLength);
    QCOMPARE(Control<QLabel>("lbOutCharsInfo")->text(),
             QStringLiteral("Длина выходного символа: ") + OutputLength);
  }

  // After "1", the automaton is left in state 2, which shows that the translation runs on Mealy
  // itself and leaves it in its final state. Backspace triggers a recalculation just like a typed
  // key.
  void everyKeystrokeRecalculates() {
    QTest::keyClick(InputWord(), Qt::Key_1);
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1"));
    QCOMPARE(Mealy.GetCurrentState(), TNumber{2});
    QTest::keyClick(InputWord(), Qt::Key_2);
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1 1"));
    QTest::keyClick(InputWord(), Qt::Key_Backspace);
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1"));
    // The word is translated from state 1 each time, not from where the
    // previous translation stopped.
    QTest::keyClick(InputWord(), Qt::Key_Backspace);
    QTest::keyClick(InputWord(), Qt::Key_1);
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1"));
  }

  // A mouse click and the Space key both toggle the check box, and each toggle recalculates the
  // output from the current word.
  void formatToggleRecalculates() {
    Type(QStringLiteral("121"));
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1 1 2"));
    QTest::mouseClick(FormatOut(), Qt::LeftButton);
    QVERIFY(!FormatOut()->isChecked());
    QCOMPARE(OutputWord()->text(), QStringLiteral("112"));
    QTest::keyClick(FormatOut(), Qt::Key_Space);
    QVERIFY(FormatOut()->isChecked());
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1 1 2"));
  }

  // With TwelveOutputs, the kept word "11" gives output 5 twice, which is " 05 05" at length 2.
  // Focus is moved to Close before showing the dialog again, so the last check proves that showing
  // it puts focus back on the input field.
  void showingAgainRecalculatesAndFocuses() {
    Type(QStringLiteral("11"));
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 1 2"));
    QTest::mouseClick(Control<QPushButton>("bbClose"), Qt::LeftButton);
    QVERIFY(!Dialog->isVisible());

    // The automaton changes while the dialog is hidden (a new processing run).
    Mealy = TwelveOutputs();
    Control<QPushButton>("bbClose")->setFocus();
    Dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(Dialog.get()));
    QCOMPARE(InputWord()->text(), QStringLiteral("11"));  // the word is kept
    QCOMPARE(OutputWord()->text(), QStringLiteral(" 05 05"));
    QCOMPARE(Control<QLabel>("lbOutCharsInfo")->text(),
             QStringLiteral("Длина выходного символа: 2"));
    QCOMPARE(Dialog->focusWidget(), InputWord());
  }

  // The help box goes through the injected dialogs object, so the click returns at once and the
  // dialog stays open behind the help.
  void helpBox() {
    QTest::mouseClick(Control<QPushButton>("bbHelp"), Qt::LeftButton);
    QCOMPARE(Dialogs.Messages.size(), 1);
    const TShownMessage& Help = Dialogs.Messages[0];
    QCOMPARE(Help.Title, QStringLiteral("Помощь"));
    QCOMPARE(Help.Icon, TMessageIcon::Information);
    QCOMPARE(Help.Buttons, TMessageButtons::Ok);
    QCOMPARE(Help.Text,
             QStringLiteral("В поле ввода следует набрать входную последовательность сигналов. "
                            "Если длина входного символа равна 2, то каждый символ следует "
                            "вводить двумя цифрами (например 01, 08, 10, 12). Форматный вывод "
                            "позволяет разделять символы выходной последовательности пробелами."));
    QVERIFY(Dialog->isVisible());
  }

  // exec runs a local event loop, so the zero-delay timer performs the Close click from inside
  // that loop. If Close never ends the loop, the 5-second timer ends it with 42, which fails the
  // comparison instead of hanging the run. The dialog is hidden first because exec shows it again.
  void closeButtonEndsModalShowing() {
    Dialog->hide();
    QTimer::singleShot(
        0, this, [this] { QTest::mouseClick(Control<QPushButton>("bbClose"), Qt::LeftButton); });
    QTimer::singleShot(5000, Dialog.get(), [this] { Dialog->done(42); });  // never hang
    QCOMPARE(Dialog->exec(), int(QDialog::Rejected));
  }
};

QTEST_MAIN(InputOutputWordTest)
#include "input_output_word_test.moc"
