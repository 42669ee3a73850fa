#include "ui/file_commands.h"

#include <QFile>
#include <QFileInfo>

#include "files/automaton_file.h"
#include "ui/window_texts.h"

namespace kviral {

namespace {

const QStringList AutomatonFilters = {
    QStringLiteral("Мили или Мура (*.mla *.mra)"),
    QStringLiteral("Автоматы Мили (*.mla)"),
    QStringLiteral("Автоматы Мура (*.mra)"),
    QStringLiteral("Все файлы (*)"),
};

// The filter of a kind's files in AutomatonFilters.
int filterOf(AutomatonKind kind) {
  return kind == AutomatonKind::Mealy ? 1 : 2;
}

}  // namespace

FileCommands::FileCommands(UserDialogs& dialogs, const QString& programDir) : m_dialogs(dialogs) {
  m_load.title = QStringLiteral("Загрузить автомат...");
  m_save.title = QStringLiteral("Сохранить автомат...");
  for (FileDialogRequest* request : {&m_load, &m_save}) {
    request->filters = AutomatonFilters;
    request->directory = programDir;
  }
}

std::filesystem::path FileCommands::fileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

std::optional<AnyAutomaton> FileCommands::load(const Workspace& previous) {
  const QString path = m_dialogs.openFile(m_load);
  if (path.isEmpty()) return std::nullopt;
  // From the first load on, the system remembers where the user works.
  m_load.directory.clear();
  m_save.directory.clear();
  return loadFrom(path, previous);
}

std::optional<AnyAutomaton> FileCommands::loadFrom(const QString& path, const Workspace& previous) {
  Result<AnyAutomaton> loaded = loadAutomatonFile(fileSystemPath(path), previous);
  if (!loaded) {
    showErrorBox(m_dialogs, loaded.error());
    return std::nullopt;
  }
  return std::move(loaded).value();
}

bool FileCommands::save(const Workspace& workspace, AutomatonId id) {
  return saveOffering(workspace, id, {}, {}).has_value();
}

void FileCommands::saveAll(const Workspace& workspace) {
  QString folder;
  for (const AutomatonId id : SaveAllOrder) {
    const std::string_view name = infoOf(id).fileName;
    const std::optional<QString> saved = saveOffering(
        workspace, id, QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), folder);
    if (!saved) return;
    if (!saved->isEmpty()) folder = QFileInfo(*saved).absolutePath();
  }
}

std::optional<QString> FileCommands::saveOffering(const Workspace& workspace, AutomatonId id,
                                                  const QString& fileName, const QString& folder) {
  // An empty file would pass for the automaton.
  if (reportNotBuilt(m_dialogs, workspace, id)) return QString();
  const AutomatonInfo& info = infoOf(id);
  m_save.title =
      QString::fromUtf8(info.saveTitle.data(), static_cast<qsizetype>(info.saveTitle.size()));
  m_save.selectedFilter = filterOf(info.kind);
  const std::string_view suffix = suffixOf(info.kind);
  m_save.defaultSuffix = QString::fromLatin1(suffix.data(), static_cast<qsizetype>(suffix.size()));
  FileDialogRequest request = m_save;
  request.fileName = fileName;
  if (!folder.isEmpty()) request.directory = folder;
  const SaveChoice choice = m_dialogs.saveFile(request);
  if (choice.path.isEmpty()) return QString();
  if (Result<void> saved = saveAutomatonFile(workspace, id, fileSystemPath(choice.path)); !saved) {
    showErrorBox(m_dialogs, saved.error());
    return std::nullopt;
  }
  return choice.path;
}

}  // namespace kviral
