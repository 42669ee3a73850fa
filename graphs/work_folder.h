// A private folder of one run under the system's temporary folder, for the
// files the renderer reads and writes. A lock file inside names the process
// that owns it; a run killed by a signal cannot remove its folder, so every
// start of the programs removes those whose owner is gone. Qt Core.
#pragma once

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace kviral {

class WorkFolder {
 public:
  // prefix: "kviral" or "kviral-render"; the folder is prefix-XXXXXX in
  // root (the system's temporary folder when empty).
  explicit WorkFolder(const QString& prefix, const QString& root = {});
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;

  bool isValid() const;
  QString errorString() const;
  QString path() const;
  QString filePath(const QString& name) const;

 private:
  QTemporaryDir m_folder;
  // Released before the folder, which then goes whole.
  std::unique_ptr<QLockFile> m_lock;
};

// Removes the work folders in root (the system's temporary folder when
// empty) that belong to this user and whose lock names a process of this
// machine that no longer runs. Another user's folder, a live run's, one
// without a lock (being made, or not ours) and anything that is not a
// plain folder stay. Gives the number removed.
int removeAbandonedWorkFolders(const QString& root = {});

}  // namespace kviral
