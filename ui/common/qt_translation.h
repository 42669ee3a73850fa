// The window's side of the one translation mechanism (translation.h): qtr()
// for texts in code, and GettextTranslator, which answers the texts of the
// .ui forms (and any Qt tr()) from the same gettext catalog. The Russian
// text is the id; a form's context is not used, as the catalog has none.
#pragma once

#include <QString>
#include <QTranslator>

#include "translation/translation.h"

namespace kviral {

// tr() for the window's code: text in the user's language as a QString.
inline QString qtr(const char* text) {
  return QString::fromUtf8(tr(text));
}

class GettextTranslator : public QTranslator {
  Q_OBJECT

 public:
  using QTranslator::QTranslator;

  QString translate(const char* context, const char* sourceText,
                    const char* disambiguation = nullptr, int n = -1) const override;
  bool isEmpty() const override { return false; }
};

}  // namespace kviral
