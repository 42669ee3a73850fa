// The load and save commands' side of the files: the two file dialogs with
// their settings, and reading and writing through the files layer. Errors
// go to the program's error box.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "files/file_extras.h"
#include "files/file_formats.h"
#include "files/load.h"
#include "model/automata.h"
#include "model/workspace.h"
#include "ui/common/user_dialogs.h"

namespace kviral {

class FileCommands {
 public:
  // Both dialogs open in programDir until the first load.
  FileCommands(UserDialogs& dialogs, const QString& programDir);

  // Asks for a file to load; empty when the user cancelled.
  QString askLoadPath();
  // Reads the file at path, starting from previous as the files layer says.
  // Nothing when it could not be read (the error box has been shown). Only a regular
  // file no larger than the reader reads is opened: a FIFO or a device is
  // refused at once instead of blocking the window.
  std::optional<AnyAutomaton> loadFrom(const QString& path, const Workspace& previous);
  // The same for a path in the system's bytes, which a QString cannot carry
  // when they are not UTF-8 (a name from the command line, say).
  std::optional<AnyAutomaton> loadFromPath(const std::filesystem::path& path,
                                           const Workspace& previous);
  // loadFrom with what the file says besides the automaton: its extras and
  // the note for the user.
  std::optional<LoadedFile> loadFileFrom(const std::filesystem::path& path,
                                         const Workspace& previous);

  // The extras of the file the window stands for: the automata saved from
  // now on keep its names and places where they hold (extrasOf).
  void setFileExtras(FileExtras extras) { m_extras = std::move(extras); }

  // Asks for a file and writes the automaton id to it, offering offered (a
  // path) when given. The path written; empty when the user cancelled;
  // nothing when the writing failed (the user has been told).
  std::optional<QString> save(const Workspace& workspace, AutomatonId id,
                              const QString& offered = {});
  // The same for an automaton the window does not hold (the don't-care
  // reduction's), under title. The saved hook is not called: the window
  // goes on standing for its own file.
  std::optional<QString> saveApart(const Workspace& workspace, AutomatonId id,
                                   const QString& title);
  // Saves the four automata in SaveAllOrder, each dialog offering the
  // automaton's own file name, from the second on in the folder the one
  // before was saved to; stops at the first failure.
  void saveAll(const Workspace& workspace);

  // Called after every automaton written, with the path.
  void setSavedHook(std::function<void(AutomatonId, const QString&)> hook) {
    m_saved = std::move(hook);
  }

  const FileDialogRequest& loadDialog() const { return m_load; }
  const FileDialogRequest& saveDialog() const { return m_save; }

  // A path as the file functions take it: the bytes the system uses for
  // names.
  static std::filesystem::path fileSystemPath(const QString& path);
  // The texts of a dialog's filters, for FileDialogRequest::filters.
  static QStringList filterTexts(const std::vector<FormatFilter>& filters);

 private:
  // save's work, offering fileName in folder when they are given: the path
  // written, empty when the user cancelled, nothing when the writing failed.
  // title: the dialog's; empty for the automaton's own. announce: call the
  // saved hook. extras: in place of the window's file's.
  std::optional<QString> saveOffering(const Workspace& workspace, AutomatonId id,
                                      const QString& fileName, const QString& folder,
                                      const QString& title = {}, bool announce = true,
                                      const std::optional<FileExtras>& extras = std::nullopt);

  UserDialogs& m_dialogs;
  FileDialogRequest m_load;  // odlgLoadAutomaton
  FileDialogRequest m_save;  // sdlgSaveAutomaton
  std::function<void(AutomatonId, const QString&)> m_saved;
  FileExtras m_extras;
};

}  // namespace kviral
