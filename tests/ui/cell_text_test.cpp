// Grid cell texts and numbers, and the texts the window makes from the
// outcome of processing.
#include "ui/grid/cell_text.h"

#include <QTest>

#include "report/user_texts.h"
#include "ui/window/window_texts.h"

using namespace kviral;

class CellTextTest : public QObject {
  Q_OBJECT

 private slots:
  // 0 is the undefined value and shows as "-"; 255, the top of the range, still shows in digits.
  void numberToText_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("undefined") << 0 << "-";
    QTest::newRow("one digit") << 7 << "7";
    QTest::newRow("two digits") << 12 << "12";
    QTest::newRow("largest") << 255 << "255";
  }
  void numberToText() {
    QFETCH(int, number);
    QFETCH(QString, text);
    // The int from the data is cast to Number before the call, so the rows test the conversion
    // from Number itself.
    QCOMPARE(numberToCellText(static_cast<Number>(number)), text);
  }

  // Every text that is not a whole number from 0 up to count comes back as 0, the same value an
  // undefined cell holds; blanks are allowed only in front.
  void textToNumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("number");
    QTest::newRow("plain") << "3" << 3 << 3;
    QTest::newRow("leading blank") << " 3" << 3 << 3;
    QTest::newRow("plus sign") << "+2" << 3 << 2;
    QTest::newRow("zero") << "0" << 3 << 0;
    QTest::newRow("x alone") << "x" << 3 << 0;
    QTest::newRow("digit then x") << "2x" << 3 << 0;
    QTest::newRow("empty") << "" << 3 << 0;
    QTest::newRow("blanks only") << "  " << 3 << 0;
    QTest::newRow("undefined mark") << "-" << 3 << 0;
    QTest::newRow("trailing blank") << "3 " << 3 << 0;
    QTest::newRow("above the count") << "4" << 3 << 0;
    QTest::newRow("the count") << "2" << 2 << 2;
    QTest::newRow("negative") << "-1" << 3 << 0;
    // Hexadecimal is taken after $, x or 0X, so "$A" is 10, within the count of 12, while "012"
    // below stays twelve rather than being read as octal.
    QTest::newRow("dollar hex") << "$A" << 12 << 10;
    QTest::newRow("x hex") << "x0A" << 12 << 10;
    QTest::newRow("0X hex") << "0XA" << 12 << 10;
    QTest::newRow("leading zero is decimal") << "012" << 12 << 12;
    // 257 must not wrap round to state 1 in an 8-bit number.
    QTest::newRow("wraps in 8 bits") << "257" << 255 << 0;
    // 4294967297 is 2 to the 32nd plus 1, so a 32-bit reading that wrapped would give 1; it must
    // give 0.
    QTest::newRow("beyond 32 bits") << "4294967297" << 255 << 0;
    QTest::newRow("cyrillic letter") << "З" << 255 << 0;
  }
  void textToNumber() {
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, number);
    // The result is turned into int so both sides of QCOMPARE have one type, matching the int
    // column.
    QCOMPARE(int(cellTextToNumber(text, count)), number);
  }

  // With no failure the text is empty; one failure names that automaton in the singular, and both
  // name them together in the plural.
  void failureText_data() {
    QTest::addColumn<bool>("moore");
    QTest::addColumn<bool>("minMoore");
    QTest::addColumn<QString>("text");
    QTest::newRow("all built") << false << false << "";
    QTest::newRow("Moore") << true << false
                           << "Не удалось построить автомат Мура: для него нужно больше 255 "
                              "состояний. Его таблица оставлена пустой. Остальные автоматы "
                              "сформированы.";
    QTest::newRow("minimised Moore")
        << false << true
        << "Не удалось построить минимизированный автомат Мура: для него нужно больше 255 "
           "состояний. Его таблица оставлена пустой. Остальные автоматы сформированы.";
    QTest::newRow("both") << true << true
                          << "Не удалось построить автомат Мура и минимизированный автомат "
                             "Мура: для них нужно больше 255 состояний. Их таблицы оставлены "
                             "пустыми. Остальные автоматы сформированы.";
  }
  void failureText() {
    QFETCH(bool, moore);
    QFETCH(bool, minMoore);
    QFETCH(QString, text);
    // Only the two Moore flags are set; failed is indexed by the AutomatonId values, cast to
    // positions.
    ProcessResult result;
    result.failed[static_cast<std::size_t>(AutomatonId::Moore)] = moore;
    result.failed[static_cast<std::size_t>(AutomatonId::MinMoore)] = minMoore;
    QCOMPARE(QString::fromStdString(processFailureText(result)), text);
  }
};

QTEST_GUILESS_MAIN(CellTextTest)
#include "cell_text_test.moc"
