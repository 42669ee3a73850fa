/*
 * Converts between automaton numbers and the texts the grids show, with 0 shown as the undefined
 * mark and invalid text read back as 0.
 */
#include "ui/cell_text.h"

#include "model/text_to_number.h"

namespace kviral {

QString NumberToCellText(TNumber Number) {
  if (Number == 0) return QString::fromUtf8(UndefinedMark.data(), UndefinedMark.size());
  return QString::number(Number);
}

TNumber CellTextToNumber(const QString& Text, int Count) {
  // Non-ASCII characters stay invalid after the UTF-8 conversion.
  const QByteArray Bytes = Text.toUtf8();
  const auto Value = TextToNumber(std::string_view(Bytes.constData(), Bytes.size()));
  // With Count 4, "4" gives 4, while "0" and "5" give 0.
  if (!Value || *Value < 1 || *Value > Count) return 0;
  return static_cast<TNumber>(*Value);
}

}  // namespace kviral
