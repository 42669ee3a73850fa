/*
 * Converts between Number and the text of a grid cell, with 0 shown as UndefinedMark, and explains
 * why a text will read as undefined.
 */
#include "ui/grid/cell_text.h"

#include "model/text_to_number.h"
#include "ui/common/qt_translation.h"

namespace kviral {

namespace {

QString undefinedText() {
  return QString::fromUtf8(UndefinedMark.data(), UndefinedMark.size());
}

std::optional<std::int32_t> numberIn(const QString& text) {
  // Non-ASCII characters stay invalid after the UTF-8 conversion.
  const QByteArray bytes = text.toUtf8();
  return textToNumber(std::string_view(bytes.constData(), bytes.size()));
}

}  // namespace

QString numberToCellText(Number number) {
  // 0 is the undefined value, so it never shows as a digit.
  if (number == 0) return undefinedText();
  return QString::number(number);
}

Number cellTextToNumber(const QString& text, int count) {
  const auto value = numberIn(text);
  // With count 3, "2" gives 2, while "0", "4" and unreadable text all give 0.
  if (!value || *value < 1 || *value > count) return 0;
  return static_cast<Number>(*value);
}

bool saysUndefined(const QString& text) {
  const QString said = text.trimmed();
  return said.isEmpty() || said == undefinedText();
}

QString cellProblem(const QString& text, int count, CellValue value) {
  // Blank text and the undefined mark are checked before parsing, so they raise no problem.
  if (saysUndefined(text)) return {};
  const auto number = numberIn(text);
  if (!number)
    return qtr("\"%1\" не читается как число: ячейка будет прочитана как \"-\"").arg(text);
  if (*number >= 1 && *number <= count) return {};
  // The message is chosen untranslated and handed to qtr below, with %1 the number read and %2
  // count.
  const char* range = value == CellValue::State
                          ? trNoop(
                                "Нет состояния %1: номера состояний от 1 до %2. Ячейка будет "
                                "прочитана как \"-\"")
                          : trNoop(
                                "Нет выходного сигнала %1: номера выходных сигналов от 1 до %2. "
                                "Ячейка будет прочитана как \"-\"");
  return qtr(range).arg(*number).arg(count);
}

}  // namespace kviral
