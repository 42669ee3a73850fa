#include "ui/common/qt_translation.h"

namespace kviral {

QString GettextTranslator::translate(const char* /*context*/, const char* sourceText,
                                     const char* /*disambiguation*/, int /*n*/) const {
  const char* translated = kviral::tr(sourceText);
  // A null string tells Qt to ask the next translator or keep the source.
  if (translated == sourceText) return {};
  return QString::fromUtf8(translated);
}

}  // namespace kviral
