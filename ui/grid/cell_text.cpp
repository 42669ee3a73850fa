#include "ui/grid/cell_text.h"

#include "model/text_to_number.h"

namespace kviral {

QString numberToCellText(Number number) {
  if (number == 0) return QString::fromUtf8(UndefinedMark.data(), UndefinedMark.size());
  return QString::number(number);
}

Number cellTextToNumber(const QString& text, int count) {
  // Non-ASCII characters stay invalid after the UTF-8 conversion.
  const QByteArray bytes = text.toUtf8();
  const auto value = textToNumber(std::string_view(bytes.constData(), bytes.size()));
  if (!value || *value < 1 || *value > count) return 0;
  return static_cast<Number>(*value);
}

}  // namespace kviral
