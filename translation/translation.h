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

namespace kviral {

inline constexpr char TextDomain[] = "kviral";

// Takes the language of messages from the environment (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG) and the catalogs from beside programDir, the folder of
// the running program. Each program calls it once, at its start.
void useTranslations(const std::string& programDir);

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

// Marks a text to be translated where it is shown, not where it is kept.
constexpr const char* trNoop(const char* text) {
  return text;
}

}  // namespace kviral
