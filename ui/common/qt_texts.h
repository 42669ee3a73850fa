// Qt's own texts (standard buttons, file dialogs) in the program's
// language, like the rest of the program.
#pragma once

#include <string>

class QTranslator;

namespace kviral {

// Loads Qt's translations into language (a catalog's name, as
// translationLanguage() gives it) into translator and installs it in the
// application; false for English, Qt's own language, and when they are not
// installed on this system: Qt then keeps its English texts.
bool installQtTexts(QTranslator& translator, const std::string& language);

// Loads Qt's Russian translations into Translator and installs it in the
// application; false when they are not installed on this system, and Qt
// then keeps its English texts.
bool installQtRussianTexts(QTranslator& translator);

}  // namespace kviral
