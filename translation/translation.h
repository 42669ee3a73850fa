// Every text a user reads goes through tr(): GNU gettext, with the Russian
// texts themselves as the message ids. A catalog for another language
// replaces them; without one, and in a Russian or the C locale, the program
// reads as it always did. Gettext serves the layers without Qt as well as
// the window, where GettextTranslator (ui/common) hands Qt's tr() and the
// forms' texts to the same catalog, so there is one catalog to translate.
//
// Catalogs: share/locale/<language>/LC_MESSAGES/kviral.mo beside the
// program's bin/ folder; the texts are gathered from the sources into
// build/kviral.pot by the kviral_pot target.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace kviral {

inline constexpr char TextDomain[] = "kviral";

// The language settings of the environment as gettext reads them; nullptr
// for one that is not set.
struct LocaleEnvironment {
  const char* language = nullptr;    // LANGUAGE: a list such as "de:ru"
  const char* lcAll = nullptr;       // LC_ALL
  const char* lcMessages = nullptr;  // LC_MESSAGES
  const char* lang = nullptr;        // LANG
};

// The settings of this process.
LocaleEnvironment localeEnvironment();

// The language the user reads, as a catalog's name: "ru" (the texts as
// written) for a Russian locale, for the C or POSIX locale and when nothing
// is set; else the first of the user's languages that is Russian or has a
// catalog in catalogs, in gettext's order (LANGUAGE, ignored in the C
// locale, then LC_ALL, LC_MESSAGES, LANG); else "en", the language every
// other one gets.
std::string userLanguage(const LocaleEnvironment& environment,
                         const std::vector<std::string>& catalogs = {"en"});

// The languages with a catalog of the program in programDir.
std::vector<std::string> catalogLanguages(const std::string& programDir);

// Chooses the language of messages (userLanguage() of this process's
// environment, with the catalogs from beside programDir, the folder of the
// running program) and reads the texts from its catalog from then on. Each
// program calls it once, at its start; it returns the language chosen.
std::string useTranslations(const std::string& programDir);

// The language useTranslations() chose: "ru" before it is called. Qt's own
// texts and the help page follow it.
const std::string& translationLanguage();

// Where the catalogs of the program in programDir lie.
std::string catalogFolder(const std::string& programDir);

// text in the user's language: its translation, or text itself.
const char* tr(const char* text);
inline std::string tr(const std::string& text) {
  return tr(text.c_str());
}
// text in the user's language with %1, %2, ... replaced by args in turn, so
// that a translation may put them where its language wants them.
std::string tr(const char* text, std::initializer_list<std::string_view> args);

// tr() of a text that means another thing elsewhere, told apart by
// context (gettext's msgctxt): "Выход" is the menu's exit, but a diagram's
// output as trc("output signal", "Выход").
const char* trc(const char* context, const char* text);

// Marks a text to be translated where it is shown, not where it is kept.
constexpr const char* trNoop(const char* text) {
  return text;
}

}  // namespace kviral
