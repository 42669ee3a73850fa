#include "graphs/renderer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <optional>
#include <string>
#include <vector>

#include "tests/files/outcome.h"

namespace kviral {
namespace {

using test::failure;

// A folder with a fake renderer, and PATH pointing at an empty folder so that
// the real renderer is never found by accident.
class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_programDir.isValid());
    ASSERT_TRUE(m_emptyPath.isValid());
    m_oldPath = qgetenv("PATH");
    qputenv("PATH", m_emptyPath.path().toLocal8Bit());
    m_dotFile = m_programDir.filePath("temp.dot");
    m_pictureFile = m_programDir.filePath("temp.jpg");
    writeFile(m_dotFile, "digraph g{\r\n}\r\n");
  }
  void TearDown() override { qputenv("PATH", m_oldPath); }

  static void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A shell script standing in for the renderer; its arguments are
  // -Tjpg DOTFILE -o PICTURE.
  void fakeRenderer(const QString& folder, const QByteArray& body, bool executable = true) {
    const QString path = QDir(folder).filePath(QStringLiteral("dot"));
    // The tests empty PATH; the script needs its tools.
    writeFile(path, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body + "\n");
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
  }
  void fakeRenderer(const QByteArray& body, bool executable = true) {
    fakeRenderer(m_programDir.path(), body, executable);
  }

  QTemporaryDir m_programDir;
  QTemporaryDir m_emptyPath;
  QByteArray m_oldPath;
  QString m_dotFile;
  QString m_pictureFile;
};

TEST_F(RendererTest, FindsTheRendererInTheProgramFolderFirst) {
  EXPECT_EQ(findRenderer(m_programDir.path()), QString());

  QTemporaryDir onPath;
  fakeRenderer(onPath.path(), "exit 0");
  qputenv("PATH", onPath.path().toLocal8Bit());
  const QString pathRenderer = QDir(onPath.path()).filePath("dot");
  EXPECT_EQ(findRenderer(m_programDir.path()), pathRenderer);
  EXPECT_EQ(findRenderer(QString()), pathRenderer);

  // A file that cannot run is passed over.
  fakeRenderer("exit 0", false);
  EXPECT_EQ(findRenderer(m_programDir.path()), pathRenderer);

  fakeRenderer("exit 0");
  EXPECT_EQ(findRenderer(m_programDir.path()), QDir(m_programDir.path()).filePath("dot"));
}

// What the renderer does, and the error the caller gets for it.
struct RenderCase {
  const char* name;
  QByteArray script;  // empty: no renderer at all
  bool executable;
  const char* message;  // a part of the error's message; empty for success
  const char* detail;   // the error's whole detail; nullptr: not checked
  int timeLimit;
};

void PrintTo(const RenderCase& renderCase, std::ostream* out) {
  *out << renderCase.name;
}

const RenderCase RenderCases[] = {
    {"Succeeds", "cp \"$2\" \"$4\"", true, "", "", DotRenderer::TimeLimitMs},
    {"FailsWithItsMessage", "echo 'Error: syntax error in line 1' >&2; exit 1", true,
     "завершилась с ошибкой (код 1):\nError: syntax error in line 1",
     "Error: syntax error in line 1", DotRenderer::TimeLimitMs},
    {"Crashes", "kill -SEGV $$", true, "завершилась аварийно", "", DotRenderer::TimeLimitMs},
    {"WritesNoPicture", "exit 0", true, "не создала рисунок", "", DotRenderer::TimeLimitMs},
    {"WritesAnEmptyPicture", ": > \"$4\"", true, "не создала рисунок", "",
     DotRenderer::TimeLimitMs},
    {"TakesTooLong", "exec sleep 30", true, "работала дольше 0.3 с и была остановлена", "", 300},
    {"IsMissing", "", true, "не найдена", "", DotRenderer::TimeLimitMs},
    {"CannotRun", "exit 0", false, "не найдена", "", DotRenderer::TimeLimitMs},
    // The detail is Qt's own text.
    {"CannotStart", "", true, "Не удалось запустить", nullptr, DotRenderer::TimeLimitMs},
};

class RenderOutcome : public RendererTest,
                      public testing::WithParamInterface<std::tuple<RenderCase, bool>> {};

TEST_P(RenderOutcome, ReportsWhatHappenedAndNeverLeavesAnOldPicture) {
  const auto& [renderCase, asynchronous] = GetParam();
  if (std::string_view(renderCase.name) == "CannotStart") {
    // An interpreter that does not exist: the program is found but cannot start.
    const QString path = QDir(m_programDir.path()).filePath("dot");
    writeFile(path, "#!/nonexistent/interpreter\n");
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  } else if (!renderCase.script.isEmpty()) {
    fakeRenderer(renderCase.script, renderCase.executable);
  }
  writeFile(m_pictureFile, "an older picture");

  DotRenderer renderer(m_programDir.path());
  renderer.setTimeLimit(renderCase.timeLimit);
  std::optional<Error> error;
  if (asynchronous) {
    int calls = 0;
    renderer.render(m_dotFile, m_pictureFile, [&](const Result<void>& outcome) {
      ++calls;
      error = failure(outcome);
    });
    EXPECT_EQ(calls, 0) << "done ran inside render";
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(calls, 1);
  } else {
    error = failure(renderer.renderAndWait(m_dotFile, m_pictureFile));
  }

  if (*renderCase.message == '\0') {
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(readFile(m_pictureFile), readFile(m_dotFile));
    return;
  }
  ASSERT_NE(error, std::nullopt);
  EXPECT_TRUE(
      QString::fromStdString(error->message).contains(QString::fromUtf8(renderCase.message)))
      << error->message;
  if (renderCase.detail != nullptr) {
    EXPECT_EQ(error->detail, renderCase.detail);
  }
  EXPECT_FALSE(QFile::exists(m_pictureFile)) << "an older picture is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderOutcome,
                         testing::Combine(testing::ValuesIn(RenderCases), testing::Bool()),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param).name) +
                                  (std::get<1>(testCase.param) ? "_Render" : "_RenderAndWait");
                         });

TEST_F(RendererTest, PassesFourArgumentsWithoutAShell) {
  fakeRenderer("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"; cp \"$2\" \"$4\"");
  const QString odd = QStringLiteral("a b;$(touch pwned)'\".dot");
  writeFile(m_programDir.filePath(odd), "digraph g{\r\n}\r\n");

  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_programDir.path()));
  DotRenderer renderer(m_programDir.path());
  // Relative paths reach the renderer as absolute ones, never as options.
  const std::optional<Error> error =
      failure(renderer.renderAndWait(odd, QStringLiteral("-picture.jpg")));
  QDir::setCurrent(before);

  EXPECT_EQ(error, std::nullopt);
  const QDir folder(m_programDir.path());
  EXPECT_EQ(readFile(folder.filePath("arguments")),
            ("-Tjpg\n" + folder.filePath(odd) + "\n-o\n" + folder.filePath("-picture.jpg") + "\n")
                .toUtf8());
  EXPECT_FALSE(folder.exists("pwned"));
}

bool processIsGone(const QString& pidFile) {
  QFile file(pidFile);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const pid_t pid = file.readAll().trimmed().toInt();
  return pid > 0 && ::kill(pid, 0) == -1 && errno == ESRCH;
}

TEST_F(RendererTest, ANewerRequestWins) {
  // Requests for "slow.dot" hang; every other one succeeds at once.
  fakeRenderer(
      "case \"$2\" in *slow.dot) echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 30;; esac\n"
      "cp \"$2\" \"$4\"");
  const QString slowDot = m_programDir.filePath("slow.dot");
  writeFile(slowDot, "slow");
  const QString pidFile = m_programDir.filePath("pid");

  DotRenderer renderer(m_programDir.path());
  int olderCalls = 0, newerCalls = 0;
  std::optional<Error> newerError = Error{"not called", ""};
  renderer.render(slowDot, m_programDir.filePath("older.jpg"),
                  [&](const Result<void>&) { ++olderCalls; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 10000));
  renderer.render(m_dotFile, m_pictureFile, [&](const Result<void>& outcome) {
    ++newerCalls;
    newerError = failure(outcome);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return newerCalls > 0; }, 10000));
  QTest::qWait(100);

  EXPECT_EQ(olderCalls, 0);
  EXPECT_EQ(newerCalls, 1);
  EXPECT_EQ(newerError, std::nullopt);
  EXPECT_TRUE(processIsGone(pidFile)) << "the older renderer still runs";
}

TEST_F(RendererTest, ANewerRequestDropsAnErrorNotYetDelivered) {
  DotRenderer renderer(m_programDir.path());
  int olderCalls = 0, newerCalls = 0;
  std::optional<Error> newerError;
  renderer.render(m_dotFile, m_pictureFile,
                  [&](const Result<void>&) { ++olderCalls; });  // not found
  fakeRenderer("cp \"$2\" \"$4\"");
  renderer.render(m_dotFile, m_pictureFile, [&](const Result<void>& outcome) {
    ++newerCalls;
    newerError = failure(outcome);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return newerCalls > 0; }, 10000));
  QTest::qWait(50);
  EXPECT_EQ(olderCalls, 0);
  EXPECT_EQ(newerCalls, 1);
  EXPECT_EQ(newerError, std::nullopt);
}

TEST_F(RendererTest, ARequestMayStartTheNextFromItsDone) {
  fakeRenderer("cp \"$2\" \"$4\"");
  DotRenderer renderer(m_programDir.path());
  std::vector<std::optional<Error>> errors;
  renderer.render(m_dotFile, m_pictureFile, [&](const Result<void>& first) {
    errors.push_back(failure(first));
    renderer.render(m_dotFile, m_programDir.filePath("second.jpg"),
                    [&](const Result<void>& second) { errors.push_back(failure(second)); });
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 10000));
  EXPECT_EQ(errors, (std::vector<std::optional<Error>>{std::nullopt, std::nullopt}));
  EXPECT_TRUE(QFile::exists(m_programDir.filePath("second.jpg")));
}

TEST_F(RendererTest, DestroyingTheRendererStopsItSilently) {
  fakeRenderer("echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 30");
  const QString pidFile = m_programDir.filePath("pid");
  int calls = 0;
  {
    DotRenderer renderer(m_programDir.path());
    renderer.render(m_dotFile, m_pictureFile, [&](const Result<void>&) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 10000));
  }
  QTest::qWait(50);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(processIsGone(pidFile));
}

}  // namespace
}  // namespace kviral

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
