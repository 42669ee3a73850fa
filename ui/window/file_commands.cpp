#include "ui/window/file_commands.h"

#include <QFile>
#include <QFileInfo>

#include "files/load.h"
#include "files/loadable.h"
#include "files/save_as.h"
#include "ui/window/window_texts.h"

namespace kviral {

namespace {

const QStringList AutomatonFilters = {
    QStringLiteral("Мили или Мура (*.mla *.mra)"),
    QStringLiteral("Автоматы Мили (*.mla)"),
    QStringLiteral("Автоматы Мура (*.mra)"),
    QStringLiteral("Все файлы (*)"),
};

// The other formats, after the automaton files' own filters.
const QStringList LoadFilters =
    AutomatonFilters + QStringList{
                           QStringLiteral("Автоматы KISS2 (*.kiss *.kiss2)"),
                           QStringLiteral("Автоматы JSON (*.json)"),
                       };

// A save filter after the automaton files' own and the format it writes; a
// name typed without a suffix gets the one of its pattern.
struct SaveFilter {
  QString filter;
  SaveFormat format;
};

const SaveFilter OtherSaveFilters[] = {
    {QStringLiteral("KISS2 (*.kiss2)"), SaveFormat::Kiss2},
    {QStringLiteral("JSON (*.json)"), SaveFormat::Json},
    {QStringLiteral("Таблицы CSV (*.csv)"), SaveFormat::Csv},
    {QStringLiteral("Таблицы Markdown (*.md)"), SaveFormat::Markdown},
    {QStringLiteral("Таблицы LaTeX (*.tex)"), SaveFormat::Latex},
    {QStringLiteral("Таблицы HTML (*.html)"), SaveFormat::Html},
};

// The filter of a kind's files in AutomatonFilters.
int filterOf(AutomatonKind kind) {
  return kind == AutomatonKind::Mealy ? 1 : 2;
}

// The format a save dialog's filter stands for: the automaton files' own
// filters (and a cancelled or unknown one) keep the *.mla / *.mra format.
SaveFormat formatOfFilter(int filter) {
  const qsizetype other = filter - AutomatonFilters.size();
  if (other < 0 || other >= static_cast<qsizetype>(std::size(OtherSaveFilters)))
    return SaveFormat::Automaton;
  return OtherSaveFilters[other].format;
}

}  // namespace

FileCommands::FileCommands(UserDialogs& dialogs, const QString& programDir) : m_dialogs(dialogs) {
  m_load.title = QStringLiteral("Загрузить автомат...");
  m_save.title = QStringLiteral("Сохранить автомат...");
  m_load.filters = LoadFilters;
  m_save.filters = AutomatonFilters;
  for (const SaveFilter& other : OtherSaveFilters) m_save.filters << other.filter;
  for (FileDialogRequest* request : {&m_load, &m_save}) request->directory = programDir;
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
  return loadFromPath(fileSystemPath(path), previous);
}

std::optional<AnyAutomaton> FileCommands::loadFromPath(const std::filesystem::path& path,
                                                       const Workspace& previous) {
  if (Result<void> loadable = checkLoadable(path); !loadable) {
    showErrorBox(m_dialogs, loadable.error());
    return std::nullopt;
  }
  Result<AnyAutomaton> loaded = loadAutomaton(path, previous);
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
  // A known extension the user typed chooses the format; any other name
  // takes the filter's.
  const std::filesystem::path target = fileSystemPath(choice.path);
  const SaveFormat format = saveFormatOf(target).value_or(formatOfFilter(choice.filter));
  if (Result<void> saved = saveAutomatonAs(workspace, id, format, target); !saved) {
    showErrorBox(m_dialogs, saved.error());
    return std::nullopt;
  }
  return choice.path;
}

}  // namespace kviral
