// Qt's own texts (standard buttons, file dialogs) in Russian, like the rest
// of the program.
#pragma once

class QTranslator;

namespace kviral {

// Loads Qt's Russian translations into Translator and installs it in the
// application; false when they are not installed on this system, and Qt
// then keeps its English texts.
bool installQtRussianTexts(QTranslator& translator);

}  // namespace kviral
