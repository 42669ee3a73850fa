// The texts of the about box.
#pragma once

#include <QString>
#include <QStringList>

namespace kviral {

// The description of the program, line by line, blanks at either end
// included, ending with the separator line; then the credits, in blocks
// separated by the same line.
QStringList aboutLines();

// "Версия <version> от <date>", from the project's version and release date.
QString versionLine();

}  // namespace kviral
