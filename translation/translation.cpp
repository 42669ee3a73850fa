#include "translation/translation.h"

#include <libintl.h>

#include <clocale>

namespace kviral {

void useTranslations(const std::string& programDir) {
  // Only the messages' category: numbers are read and written the same in
  // every locale.
  std::setlocale(LC_MESSAGES, "");
  bindtextdomain(TextDomain, catalogFolder(programDir).c_str());
  bind_textdomain_codeset(TextDomain, "UTF-8");
}

std::string catalogFolder(const std::string& programDir) {
  return programDir + "/" KVIRAL_LOCALE_FROM_PROGRAM;
}

const char* tr(const char* text) {
  // gettext gives the header of the catalog for an empty id.
  if (text == nullptr || *text == '\0') return text;
  return dgettext(TextDomain, text);
}

}  // namespace kviral
