/*
 * Installs Qt's own qtbase translations for the program's language, skipping English because Qt's
 * texts are already English.
 */
#include "ui/common/qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kviral {

bool installQtTexts(QTranslator& translator, const std::string& language) {
  if (language == "en") return false;
  // Looks for a file such as qtbase_ru.qm in Qt's translations folder; when none is found the
  // result is false.
  if (!translator.load(QLocale(QString::fromStdString(language)), QStringLiteral("qtbase"),
                       QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&translator);
}

bool installQtRussianTexts(QTranslator& translator) {
  return installQtTexts(translator, "ru");
}

}  // namespace kviral
