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

std::string tr(const char* text, std::initializer_list<std::string_view> args) {
  const std::string_view pattern = tr(text);
  std::string result;
  result.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    const auto index = static_cast<std::size_t>(next - '1');
    if (pattern[i] == '%' && next >= '1' && next <= '9' && index < args.size()) {
      result += *(args.begin() + index);
      ++i;
    } else {
      result += pattern[i];
    }
  }
  return result;
}

}  // namespace kviral
