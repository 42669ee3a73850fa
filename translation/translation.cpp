#include "translation/translation.h"

#include <libintl.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace kviral {

namespace {

// The language the texts are written in: it needs no catalog.
constexpr std::string_view SourceLanguage = "ru";

std::string& chosenLanguage() {
  static std::string language(SourceLanguage);
  return language;
}

bool isSet(const char* value) {
  return value != nullptr && *value != '\0';
}

// "de_DE.UTF-8@euro" without its codeset and modifier: "de_DE".
std::string_view localeName(std::string_view locale) {
  return locale.substr(0, locale.find_first_of(".@"));
}

bool isCLocale(std::string_view locale) {
  const std::string_view name = localeName(locale);
  return name.empty() || name == "C" || name == "POSIX";
}

// The names a catalog of the locale may have, the closer first: "de_DE", "de".
std::vector<std::string> catalogNames(std::string_view locale) {
  const std::string_view name = localeName(locale);
  std::vector<std::string> names{std::string(name)};
  if (const std::size_t territory = name.find('_'); territory != std::string_view::npos)
    names.emplace_back(name.substr(0, territory));
  return names;
}

}  // namespace

LocaleEnvironment localeEnvironment() {
  return {std::getenv("LANGUAGE"), std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"),
          std::getenv("LANG")};
}

std::string userLanguage(const LocaleEnvironment& environment,
                         const std::vector<std::string>& catalogs) {
  std::string_view locale;
  for (const char* value : {environment.lcAll, environment.lcMessages, environment.lang}) {
    if (isSet(value)) {
      locale = value;
      break;
    }
  }
  // The user's languages, the preferred first. gettext reads LANGUAGE in
  // any locale but C and POSIX themselves (C.UTF-8 included).
  std::vector<std::string_view> wanted;
  if (!locale.empty() && locale != "C" && locale != "POSIX" && isSet(environment.language)) {
    std::string_view list = environment.language;
    while (!list.empty()) {
      const std::size_t colon = list.find(':');
      wanted.push_back(list.substr(0, colon));
      list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
    }
  }
  wanted.push_back(locale);

  bool someLanguage = false;
  for (const std::string_view entry : wanted) {
    if (isCLocale(entry)) continue;
    someLanguage = true;
    for (const std::string& name : catalogNames(entry)) {
      if (name == SourceLanguage) return name;
      for (const std::string& catalog : catalogs)
        if (catalog == name) return name;
    }
  }
  return someLanguage ? "en" : std::string(SourceLanguage);
}

std::vector<std::string> catalogLanguages(const std::string& programDir) {
  std::vector<std::string> languages;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(catalogFolder(programDir), error)) {
    const std::filesystem::path catalog =
        entry.path() / "LC_MESSAGES" / (std::string(TextDomain) + ".mo");
    if (std::filesystem::is_regular_file(catalog, error))
      languages.push_back(entry.path().filename().string());
  }
  return languages;
}

std::string useTranslations(const std::string& programDir) {
  // Only the messages' category: numbers are read and written the same in
  // every locale.
  const char* locale = std::setlocale(LC_MESSAGES, "");
  std::string language = userLanguage(localeEnvironment(), catalogLanguages(programDir));
  chosenLanguage() = language;
  if (language == SourceLanguage) return language;
  // A locale that is not installed leaves C, where gettext reads no
  // catalog: C.UTF-8 lets it read LANGUAGE.
  if (locale == nullptr || isCLocale(locale)) std::setlocale(LC_MESSAGES, "C.UTF-8");
  // Exactly the chosen catalog, whichever languages the user listed.
  setenv("LANGUAGE", language.c_str(), 1);
  bindtextdomain(TextDomain, catalogFolder(programDir).c_str());
  bind_textdomain_codeset(TextDomain, "UTF-8");
  return language;
}

const std::string& translationLanguage() {
  return chosenLanguage();
}

std::string catalogFolder(const std::string& programDir) {
  return programDir + "/" KVIRAL_LOCALE_FROM_PROGRAM;
}

const char* tr(const char* text) {
  // gettext gives the header of the catalog for an empty id.
  if (text == nullptr || *text == '\0') return text;
  // The texts are written in the language chosen.
  if (chosenLanguage() == SourceLanguage) return text;
  return dgettext(TextDomain, text);
}

const char* trc(const char* context, const char* text) {
  if (text == nullptr || *text == '\0' || chosenLanguage() == SourceLanguage) return text;
  // gettext keeps a text with a context under "context\004text".
  const std::string key = std::string(context) + '\004' + text;
  const char* translated = dgettext(TextDomain, key.c_str());
  return translated == key.c_str() ? text : translated;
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
