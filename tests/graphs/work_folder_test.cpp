// Work folders: each holds a lock naming its live owner; a start removes
// the folders of runs that were killed, and nothing else.
#include "graphs/work_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>
#include <string>

namespace kviral {
namespace {

constexpr uid_t Nobody = 65534;

// The names in folder, sorted.
std::set<std::string> entries(const QString& folder) {
  std::set<std::string> names;
  for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                    QDir::NoDotAndDotDot | QDir::System))
    names.insert(name.toStdString());
  return names;
}

// The folder a process made and left when it was killed: the child makes
// it and dies without running a destructor.
QString folderOfAKilledRun(const QString& root, const QString& prefix) {
  int ends[2];
  if (pipe(ends) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(ends[0]);
    auto* folder = new WorkFolder(prefix, root);  // never deleted
    const QByteArray path = QFile::encodeName(folder->isValid() ? folder->path() : QString());
    QFile(folder->filePath(QStringLiteral("graph.svg"))).open(QIODevice::WriteOnly);
    const bool written = write(ends[1], path.constData(), std::size_t(path.size())) == path.size();
    _exit(written ? 0 : 1);
  }
  close(ends[1]);
  QByteArray path;
  char buffer[512];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;) path.append(buffer, got);
  close(ends[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return QFile::decodeName(path);
}

class WorkFolderTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(m_root.isValid()); }
  QString root() const { return m_root.path(); }

  QTemporaryDir m_root;
};

TEST_F(WorkFolderTest, HoldsALockAndGoesWholeWithItsRun) {
  QString path;
  {
    const WorkFolder folder(QStringLiteral("kviral"), root());
    ASSERT_TRUE(folder.isValid());
    path = folder.path();
    EXPECT_TRUE(QDir(path).dirName().startsWith(QStringLiteral("kviral-")));
    EXPECT_EQ(entries(path), std::set<std::string>{".lock"});
    // A live run's folder stays.
    EXPECT_EQ(removeAbandonedWorkFolders(root()), 0);
    EXPECT_TRUE(QDir(path).exists());
  }
  EXPECT_FALSE(QDir(path).exists());
  EXPECT_EQ(entries(root()), std::set<std::string>{});
}

TEST_F(WorkFolderTest, TheFoldersOfKilledRunsGoAndNothingElse) {
  const QString window = folderOfAKilledRun(root(), QStringLiteral("kviral"));
  const QString renderer = folderOfAKilledRun(root(), QStringLiteral("kviral-render"));
  ASSERT_FALSE(window.isEmpty());
  ASSERT_FALSE(renderer.isEmpty());
  EXPECT_EQ(entries(window), (std::set<std::string>{".lock", "graph.svg"}));
  const WorkFolder live(QStringLiteral("kviral"), root());
  ASSERT_TRUE(live.isValid());
  // Without a lock: being made, or not the program's.
  ASSERT_TRUE(QDir(root()).mkdir(QStringLiteral("kviral-nolock")));
  // Not a work folder's name, though its lock is dead.
  ASSERT_TRUE(QDir(root()).mkdir(QStringLiteral("other-abcdef")));
  ASSERT_TRUE(QFile::copy(renderer + QStringLiteral("/.lock"),
                          root() + QStringLiteral("/other-abcdef/.lock")));
  // A link to a dead folder is not followed.
  const QString deadCopy = folderOfAKilledRun(root(), QStringLiteral("kviral"));
  ASSERT_TRUE(QDir(root()).rename(QDir(deadCopy).dirName(), QStringLiteral("target")));
  ASSERT_TRUE(
      QFile::link(root() + QStringLiteral("/target"), root() + QStringLiteral("/kviral-linked")));

  EXPECT_EQ(removeAbandonedWorkFolders(root()), 2);
  EXPECT_EQ(entries(root()),
            (std::set<std::string>{QDir(live.path()).dirName().toStdString(), "kviral-linked",
                                   "kviral-nolock", "other-abcdef", "target"}));
}

// Another user's folder stays, dead or not: run as root, the folder is
// given to nobody.
TEST_F(WorkFolderTest, AnotherUsersFolderStays) {
  if (geteuid() != 0) GTEST_SKIP() << "only the superuser can give a folder away";
  const QString dead = folderOfAKilledRun(root(), QStringLiteral("kviral"));
  ASSERT_FALSE(dead.isEmpty());
  ASSERT_EQ(chown(QFile::encodeName(dead).constData(), Nobody, Nobody), 0);
  EXPECT_EQ(removeAbandonedWorkFolders(root()), 0);
  EXPECT_TRUE(QDir(dead).exists());
}

}  // namespace
}  // namespace kviral
