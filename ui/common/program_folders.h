// The folders the program works from. Its data files (the help page and its
// pictures) lie beside the executable in the
// build tree and under ../share/kviral when installed; its file dialogs start
// in the program's folder only where the user may write there.
#pragma once

#include <QString>
#include <string>

namespace kviral {

// dir with one trailing '/'.
QString withTrailingSeparator(QString dir);

// The help page, within the data folder, in Russian; another language's
// page lies in a folder named after it: help/html/en/help.html.
inline constexpr char HelpPagePath[] = "help/html/help.html";

// The help page to show in language (a catalog's name, as
// translationLanguage() gives it) from dataDir: the page in that language
// where there is one, else the Russian page.
QString helpPage(const QString& dataDir, const std::string& language);

// The folder holding the data files for the program in programDir, with the
// trailing '/': programDir itself when the help page lies there, else the
// installed data folder beside it when that exists, else programDir (so
// that a missing file is named where the build would put it).
QString dataFolder(const QString& programDir);

// Where the file dialogs open until the first load: programDir when it is a
// folder the user may write to and not an installed program's (the build
// tree), else the home folder.
QString firstDialogFolder(const QString& programDir);

}  // namespace kviral
