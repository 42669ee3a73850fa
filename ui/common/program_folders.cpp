#include "ui/common/program_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kviral {

QString withTrailingSeparator(QString dir) {
  if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// KVIRAL_DATA_FROM_PROGRAM: the data folder as seen from the folder of the
// executables, "../share/kviral" unless the install layout was changed.
QString dataFolder(const QString& programDir) {
  const QDir program(programDir);
  if (QFileInfo::exists(program.filePath(QLatin1String(HelpPagePath))))
    return withTrailingSeparator(programDir);
  const QFileInfo installed(program.filePath(QStringLiteral(KVIRAL_DATA_FROM_PROGRAM)));
  if (installed.isDir())
    return withTrailingSeparator(QDir::cleanPath(installed.absoluteFilePath()));
  return withTrailingSeparator(programDir);
}

QString helpPage(const QString& dataDir, const std::string& language) {
  QString russian = dataDir + QLatin1String(HelpPagePath);
  if (language == "ru") return russian;
  const QFileInfo page(russian);
  const QString translated = page.path() + QLatin1Char('/') + QString::fromStdString(language) +
                             QStringLiteral("/help.html");
  return QFileInfo(translated).isFile() ? translated : russian;
}

// An installed program's folder (its data under ../share/kviral) is no place
// for the user's files even where it may be written, as by root.
QString firstDialogFolder(const QString& programDir) {
  const QFileInfo program(programDir);
  const bool installed = dataFolder(programDir) != withTrailingSeparator(programDir);
  if (program.isDir() && program.isWritable() && !installed)
    return withTrailingSeparator(programDir);
  return withTrailingSeparator(QStandardPaths::writableLocation(QStandardPaths::HomeLocation));
}

}  // namespace kviral
