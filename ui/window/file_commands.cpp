#include "ui/window/file_commands.h"

#include <QFile>
#include <QFileInfo>

#include "files/load.h"
#include "files/loadable.h"
#include "files/save_as.h"
#include "report/user_texts.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/window/window_texts.h"

namespace kviral {

namespace {

const std::vector<FormatFilter>& savedFormats() {
  static const std::vector<FormatFilter> Filters = saveFilters();
  return Filters;
}

// The format a save dialog's filter stands for: the automaton files' own
// filters (and a cancelled or unknown one) keep the *.mla / *.mra format.
FileFormat formatOfFilter(int filter) {
  if (filter < 0 || filter >= static_cast<int>(savedFormats().size())) return FileFormat::Automaton;
  return savedFormats()[static_cast<std::size_t>(filter)].format;
}

}  // namespace

FileCommands::FileCommands(UserDialogs& dialogs, const QString& programDir) : m_dialogs(dialogs) {
  m_load.title = qtr("Загрузить автомат...");
  m_save.title = qtr("Сохранить автомат...");
  m_load.filters = filterTexts(loadFilters());
  m_save.filters = filterTexts(savedFormats());
  for (FileDialogRequest* request : {&m_load, &m_save}) request->directory = programDir;
}

QStringList FileCommands::filterTexts(const std::vector<FormatFilter>& filters) {
  QStringList texts;
  for (const FormatFilter& filter : filters) texts << toQString(filter.text);
  return texts;
}

std::filesystem::path FileCommands::fileSystemPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString FileCommands::askLoadPath() {
  QString path = m_dialogs.openFile(m_load);
  if (path.isEmpty()) return {};
  // From the first load on, the system remembers where the user works.
  m_load.directory.clear();
  m_save.directory.clear();
  return path;
}

std::optional<AnyAutomaton> FileCommands::loadFrom(const QString& path, const Workspace& previous) {
  return loadFromPath(fileSystemPath(path), previous);
}

std::optional<AnyAutomaton> FileCommands::loadFromPath(const std::filesystem::path& path,
                                                       const Workspace& previous) {
  std::optional<LoadedFile> loaded = loadFileFrom(path, previous);
  if (!loaded) return std::nullopt;
  return std::move(loaded->automaton);
}

std::optional<LoadedFile> FileCommands::loadFileFrom(const std::filesystem::path& path,
                                                     const Workspace& previous) {
  if (Result<void> loadable = checkLoadable(path); !loadable) {
    showErrorBox(m_dialogs, loadable.error());
    return std::nullopt;
  }
  Result<LoadedFile> loaded = loadFile(path, previous);
  if (!loaded) {
    showErrorBox(m_dialogs, loaded.error());
    return std::nullopt;
  }
  return std::move(loaded).value();
}

std::optional<QString> FileCommands::save(const Workspace& workspace, AutomatonId id,
                                          const QString& offered) {
  if (offered.isEmpty()) return saveOffering(workspace, id, {}, {});
  const QFileInfo file(offered);
  return saveOffering(workspace, id, file.fileName(), file.absolutePath());
}

std::optional<QString> FileCommands::saveApart(const Workspace& workspace, AutomatonId id,
                                               const QString& title) {
  // Another automaton's states: only the symbols keep their names.
  FileExtras symbols = m_extras;
  symbols.statesOf.reset();
  return saveOffering(workspace, id, {}, {}, title, false, symbols);
}

void FileCommands::saveAll(const Workspace& workspace) {
  QString folder;
  for (const AutomatonId id : SaveAllOrder) {
    const std::optional<QString> saved =
        saveOffering(workspace, id, toQString(automatonFileName(id)), folder);
    if (!saved) return;
    if (!saved->isEmpty()) folder = QFileInfo(*saved).absolutePath();
  }
}

std::optional<QString> FileCommands::saveOffering(const Workspace& workspace, AutomatonId id,
                                                  const QString& fileName, const QString& folder,
                                                  const QString& title, bool announce,
                                                  const std::optional<FileExtras>& extras) {
  // An empty file would pass for the automaton.
  if (reportNotBuilt(m_dialogs, workspace, id)) return QString();
  const AutomatonInfo& info = infoOf(id);
  m_save.title = title.isEmpty() ? toQString(saveTitleOf(id)) : title;
  m_save.selectedFilter = filterOfKind(info.kind);
  m_save.defaultSuffix = toQString(automatonExtension(info.kind));
  FileDialogRequest request = m_save;
  request.fileName = fileName;
  if (!folder.isEmpty()) request.directory = folder;
  const SaveChoice choice = m_dialogs.saveFile(request);
  if (choice.path.isEmpty()) return QString();
  // A known extension the user typed chooses the format; any other name
  // takes the filter's.
  const std::filesystem::path target = fileSystemPath(choice.path);
  const FileFormat format = saveFormatOf(target).value_or(formatOfFilter(choice.filter));
  if (Result<void> saved =
          saveAutomatonAs(workspace, id, format, target, extras ? *extras : m_extras);
      !saved) {
    showErrorBox(m_dialogs, saved.error());
    return std::nullopt;
  }
  if (announce && m_saved) m_saved(id, choice.path);
  return choice.path;
}

}  // namespace kviral
