#include "graphs/work_folder.h"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX kill(), not in <csignal>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <cerrno>

#include "translation/translation.h"

namespace kviral {

namespace {

const QString LockName = QStringLiteral(".lock");

QString rootOr(const QString& root) {
  return root.isEmpty() ? QDir::tempPath() : root;
}

// Whether the process that wrote the lock runs: on this machine, signal 0
// reaches it or reaches a process this user may not signal. A number taken
// again by another process counts as running: the folder stays.
bool ownerRuns(const QLockFile& lock) {
  qint64 pid = 0;
  QString host;
  QString application;
  if (!lock.getLockInfo(&pid, &host, &application)) return true;
  if (!host.isEmpty() && host != QSysInfo::machineHostName()) return true;
  if (pid <= 0) return true;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

WorkFolder::WorkFolder(const QString& prefix, const QString& root)
    : m_folder(rootOr(root) + QLatin1Char('/') + prefix + QStringLiteral("-XXXXXX")) {
  if (!m_folder.isValid()) return;
  m_lock = std::make_unique<QLockFile>(m_folder.filePath(LockName));
  // The lock is this run's for as long as it lasts, however long.
  m_lock->setStaleLockTime(0);
  if (!m_lock->tryLock(0)) m_lock.reset();
}

bool WorkFolder::isValid() const {
  return m_folder.isValid() && m_lock != nullptr;
}

QString WorkFolder::errorString() const {
  if (!m_folder.isValid()) return m_folder.errorString();
  return QString::fromUtf8(tr("не удалось создать файл блокировки"));
}

QString WorkFolder::path() const {
  return m_folder.path();
}

QString WorkFolder::filePath(const QString& name) const {
  return m_folder.filePath(name);
}

int removeAbandonedWorkFolders(const QString& root) {
  static const QRegularExpression Name(QStringLiteral("^kviral-(render-)?[A-Za-z0-9]{6}$"));
  const QDir folder(rootOr(root));
  int removed = 0;
  for (const QFileInfo& entry :
       folder.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks)) {
    if (!Name.match(entry.fileName()).hasMatch()) continue;
    if (entry.ownerId() != ::getuid()) continue;
    const QString lockPath = entry.filePath() + QLatin1Char('/') + LockName;
    if (!QFileInfo(lockPath).isFile()) continue;
    QLockFile lock(lockPath);
    if (ownerRuns(lock)) continue;
    // Entries below are removed, not followed: a link in it stays a link.
    QDir dead(entry.filePath());
    if (dead.removeRecursively()) ++removed;
  }
  return removed;
}

}  // namespace kviral
