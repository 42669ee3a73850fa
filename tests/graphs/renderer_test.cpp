#include "graphs/renderer.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <memory>

namespace kviral {
namespace {

// A folder with a fake renderer, and PATH pointing at an empty folder so that
// the real renderer is never found by accident.
class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(ProgramDir.isValid());
    ASSERT_TRUE(EmptyPath.isValid());
    OldPath = qgetenv("PATH");
    qputenv("PATH", EmptyPath.path().toLocal8Bit());
    DotFile = ProgramDir.filePath("temp.dot");
    PictureFile = ProgramDir.filePath("temp.jpg");
    WriteFile(DotFile, "digraph g{\r\n}\r\n");
  }
  void TearDown() override { qputenv("PATH", OldPath); }

  static void WriteFile(const QString& Path, const QByteArray& Bytes) {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(File.write(Bytes), Bytes.size());
  }
  static QByteArray ReadFile(const QString& Path) {
    QFile File(Path);
    return File.open(QIODevice::ReadOnly) ? File.readAll() : QByteArray();
  }

  // A shell script standing in for the renderer; its arguments are
  // -Tjpg DOTFILE -o PICTURE.
  void FakeRenderer(const QString& Folder, const QByteArray& Body, bool Executable = true) {
    const QString Path = QDir(Folder).filePath(QStringLiteral("dot"));
    // The tests empty PATH; the script needs its tools.
    WriteFile(Path, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + Body + "\n");
    QFile::Permissions Permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (Executable) Permissions |= QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(Path, Permissions));
  }
  void FakeRenderer(const QByteArray& Body, bool Executable = true) {
    FakeRenderer(ProgramDir.path(), Body, Executable);
  }

  QTemporaryDir ProgramDir;
  QTemporaryDir EmptyPath;
  QByteArray OldPath;
  QString DotFile;
  QString PictureFile;
};

TEST_F(RendererTest, FindsTheRendererInTheProgramFolderFirst) {
  EXPECT_EQ(FindRenderer(ProgramDir.path()), QString());

  QTemporaryDir OnPath;
  FakeRenderer(OnPath.path(), "exit 0");
  qputenv("PATH", OnPath.path().toLocal8Bit());
  const QString PathRenderer = QDir(OnPath.path()).filePath("dot");
  EXPECT_EQ(FindRenderer(ProgramDir.path()), PathRenderer);
  EXPECT_EQ(FindRenderer(QString()), PathRenderer);

  // A file that cannot run is passed over.
  FakeRenderer("exit 0", false);
  EXPECT_EQ(FindRenderer(ProgramDir.path()), PathRenderer);

  FakeRenderer("exit 0");
  EXPECT_EQ(FindRenderer(ProgramDir.path()), QDir(ProgramDir.path()).filePath("dot"));
}

// What the renderer does, and the error the caller gets for it.
struct TRenderCase {
  const char* Name;
  QByteArray Script;  // empty: no renderer at all
  bool Executable;
  const char* Error;  // a part of the error text; empty for success
  int TimeLimit;
};

void PrintTo(const TRenderCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

const TRenderCase RenderCases[] = {
    {"Succeeds", "cp \"$2\" \"$4\"", true, "", TDotRenderer::TimeLimitMs},
    {"FailsWithItsMessage", "echo 'Error: syntax error in line 1' >&2; exit 1", true,
     "завершилась с ошибкой (код 1):\nError: syntax error in line 1", TDotRenderer::TimeLimitMs},
    {"Crashes", "kill -SEGV $$", true, "завершилась аварийно", TDotRenderer::TimeLimitMs},
    {"WritesNoPicture", "exit 0", true, "не создала рисунок", TDotRenderer::TimeLimitMs},
    {"WritesAnEmptyPicture", ": > \"$4\"", true, "не создала рисунок", TDotRenderer::TimeLimitMs},
    {"TakesTooLong", "exec sleep 30", true, "работала дольше 0.3 с и была остановлена", 300},
    {"IsMissing", "", true, "не найдена", TDotRenderer::TimeLimitMs},
    {"CannotRun", "exit 0", false, "не найдена", TDotRenderer::TimeLimitMs},
    {"CannotStart", "", true, "Не удалось запустить", TDotRenderer::TimeLimitMs},
};

class RenderOutcome : public RendererTest,
                      public testing::WithParamInterface<std::tuple<TRenderCase, bool>> {};

TEST_P(RenderOutcome, ReportsWhatHappenedAndNeverLeavesAnOldPicture) {
  const auto& [Case, Asynchronous] = GetParam();
  if (std::string_view(Case.Name) == "CannotStart") {
    // An interpreter that does not exist: the program is found but cannot start.
    const QString Path = QDir(ProgramDir.path()).filePath("dot");
    WriteFile(Path, "#!/nonexistent/interpreter\n");
    QFile::setPermissions(Path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  } else if (!Case.Script.isEmpty()) {
    FakeRenderer(Case.Script, Case.Executable);
  }
  WriteFile(PictureFile, "an older picture");

  TDotRenderer Renderer(ProgramDir.path());
  Renderer.SetTimeLimit(Case.TimeLimit);
  QString Error;
  if (Asynchronous) {
    int Calls = 0;
    Renderer.Render(DotFile, PictureFile, [&](const QString& Text) {
      ++Calls;
      Error = Text;
    });
    EXPECT_EQ(Calls, 0) << "Done ran inside Render";
    ASSERT_TRUE(QTest::qWaitFor([&] { return Calls > 0; }, 10000));
    QTest::qWait(50);
    EXPECT_EQ(Calls, 1);
  } else {
    Error = Renderer.RenderAndWait(DotFile, PictureFile);
  }

  if (*Case.Error == '\0') {
    EXPECT_EQ(Error, QString());
    EXPECT_EQ(ReadFile(PictureFile), ReadFile(DotFile));
  } else {
    EXPECT_TRUE(Error.contains(QString::fromUtf8(Case.Error))) << Error.toStdString();
    EXPECT_FALSE(QFile::exists(PictureFile)) << "an older picture is left";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderOutcome,
                         testing::Combine(testing::ValuesIn(RenderCases), testing::Bool()),
                         [](const auto& Info) {
                           return std::string(std::get<0>(Info.param).Name) +
                                  (std::get<1>(Info.param) ? "_Render" : "_RenderAndWait");
                         });

TEST_F(RendererTest, PassesFourArgumentsWithoutAShell) {
  FakeRenderer("printf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"; cp \"$2\" \"$4\"");
  const QString Odd = QStringLiteral("a b;$(touch pwned)'\".dot");
  WriteFile(ProgramDir.filePath(Odd), "digraph g{\r\n}\r\n");

  const QString Before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(ProgramDir.path()));
  TDotRenderer Renderer(ProgramDir.path());
  // Relative paths reach the renderer as absolute ones, never as options.
  const QString Error = Renderer.RenderAndWait(Odd, QStringLiteral("-picture.jpg"));
  QDir::setCurrent(Before);

  EXPECT_EQ(Error, QString());
  const QDir Folder(ProgramDir.path());
  EXPECT_EQ(ReadFile(Folder.filePath("arguments")),
            ("-Tjpg\n" + Folder.filePath(Odd) + "\n-o\n" + Folder.filePath("-picture.jpg") + "\n")
                .toUtf8());
  EXPECT_FALSE(Folder.exists("pwned"));
}

bool ProcessIsGone(const QString& PidFile) {
  QFile File(PidFile);
  if (!File.open(QIODevice::ReadOnly)) return false;
  const pid_t Pid = File.readAll().trimmed().toInt();
  return Pid > 0 && ::kill(Pid, 0) == -1 && errno == ESRCH;
}

TEST_F(RendererTest, ANewerRequestWins) {
  // Requests for "slow.dot" hang; every other one succeeds at once.
  FakeRenderer(
      "case \"$2\" in *slow.dot) echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 30;; esac\n"
      "cp \"$2\" \"$4\"");
  const QString SlowDot = ProgramDir.filePath("slow.dot");
  WriteFile(SlowDot, "slow");
  const QString PidFile = ProgramDir.filePath("pid");

  TDotRenderer Renderer(ProgramDir.path());
  int OlderCalls = 0, NewerCalls = 0;
  QString NewerError = QStringLiteral("not called");
  Renderer.Render(SlowDot, ProgramDir.filePath("older.jpg"), [&](const QString&) { ++OlderCalls; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(PidFile); }, 10000));
  Renderer.Render(DotFile, PictureFile, [&](const QString& Error) {
    ++NewerCalls;
    NewerError = Error;
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return NewerCalls > 0; }, 10000));
  QTest::qWait(100);

  EXPECT_EQ(OlderCalls, 0);
  EXPECT_EQ(NewerCalls, 1);
  EXPECT_EQ(NewerError, QString());
  EXPECT_TRUE(ProcessIsGone(PidFile)) << "the older renderer still runs";
}

TEST_F(RendererTest, ANewerRequestDropsAnErrorNotYetDelivered) {
  TDotRenderer Renderer(ProgramDir.path());
  int OlderCalls = 0;
  QString NewerError = QStringLiteral("not called");
  Renderer.Render(DotFile, PictureFile, [&](const QString&) { ++OlderCalls; });  // not found
  FakeRenderer("cp \"$2\" \"$4\"");
  Renderer.Render(DotFile, PictureFile, [&](const QString& Error) { NewerError = Error; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return NewerError != QStringLiteral("not called"); }, 10000));
  QTest::qWait(50);
  EXPECT_EQ(OlderCalls, 0);
  EXPECT_EQ(NewerError, QString());
}

TEST_F(RendererTest, ARequestMayStartTheNextFromItsDone) {
  FakeRenderer("cp \"$2\" \"$4\"");
  TDotRenderer Renderer(ProgramDir.path());
  QStringList Errors;
  Renderer.Render(DotFile, PictureFile, [&](const QString& First) {
    Errors << First;
    Renderer.Render(DotFile, ProgramDir.filePath("second.jpg"),
                    [&](const QString& Second) { Errors << Second; });
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return Errors.size() == 2; }, 10000));
  EXPECT_EQ(Errors, QStringList({QString(), QString()}));
  EXPECT_TRUE(QFile::exists(ProgramDir.filePath("second.jpg")));
}

TEST_F(RendererTest, DestroyingTheRendererStopsItSilently) {
  FakeRenderer("echo $$ > \"$(dirname \"$0\")/pid\"; exec sleep 30");
  const QString PidFile = ProgramDir.filePath("pid");
  int Calls = 0;
  {
    TDotRenderer Renderer(ProgramDir.path());
    Renderer.Render(DotFile, PictureFile, [&](const QString&) { ++Calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(PidFile); }, 10000));
  }
  QTest::qWait(50);
  EXPECT_EQ(Calls, 0);
  EXPECT_TRUE(ProcessIsGone(PidFile));
}

}  // namespace
}  // namespace kviral

int main(int argc, char** argv) {
  QCoreApplication Application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
