// The renderer with fake renderers (shell scripts) in place of dot: what
// each outcome reports, that the old picture survives every failure and
// nothing partial is left, the arguments, the private folder, byte paths,
// capped error output, and that no process outlives a stop.
#include "graphs/renderer.h"

#include <gtest/gtest.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX kill(), not in <csignal>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/files/outcome.h"

#if defined(__SANITIZE_ADDRESS__)
#define KVIRAL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KVIRAL_ASAN 1
#endif
#endif

namespace kviral {
namespace {

using test::failure;

const QString ValidSvg = QStringLiteral(KVIRAL_TEST_DATA "/graphs/pictures/mealy_graph.svg");
const QString ValidPng = QStringLiteral(KVIRAL_TEST_DATA "/graphs/pictures/mealy_graph.png");
const QByteArray OldPicture = "an older picture";

std::filesystem::path pathOf(const QString& path) {
  return QFile::encodeName(path).toStdString();
}

QByteArray readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_EQ(file.write(bytes), bytes.size());
}

QStringList entries(const QString& folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                QDir::NoDotAndDotDot);
}

// Gone, or a zombie nobody has reaped yet: either way it runs no more.
bool processIsGone(pid_t pid) {
  if (::kill(pid, 0) == -1 && errno == ESRCH) return true;
  const QByteArray stat = readFile(QStringLiteral("/proc/%1/stat").arg(pid));
  const qsizetype close = stat.lastIndexOf(')');
  return close >= 0 && stat.mid(close + 2, 1) == "Z";
}

pid_t pidIn(const QString& file) {
  return static_cast<pid_t>(readFile(file).trimmed().toInt());
}

// A folder with a fake renderer; PATH points at an empty folder so that the
// real renderer is never found by accident, and TMPDIR at a folder of the
// test's own, which the renderer's private folders must leave empty.
class RendererTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_programDir.isValid());
    ASSERT_TRUE(m_emptyPath.isValid());
    ASSERT_TRUE(m_temp.isValid());
    ASSERT_TRUE(m_target.isValid());
    m_oldPath = qgetenv("PATH");
    m_oldTemp = qgetenv("TMPDIR");
    qputenv("PATH", QFile::encodeName(m_emptyPath.path()));
    qputenv("TMPDIR", QFile::encodeName(m_temp.path()));
    m_picture = m_target.filePath("graph.svg");
  }
  void TearDown() override {
    qputenv("PATH", m_oldPath);
    qputenv("TMPDIR", m_oldTemp);
    EXPECT_EQ(entries(m_temp.path()), QStringList()) << "a private folder was left behind";
  }

  // A shell script standing in for the renderer. $last is its last
  // argument, the picture's name; the description is graph.dot in the
  // folder it runs in; $dir is the program folder.
  void fakeRenderer(const QString& folder, QByteArray body, bool executable = true) {
    const QString path = QDir(folder).filePath(QStringLiteral("dot"));
    body.replace("@SVG@", QFile::encodeName(ValidSvg))
        .replace("@PNG@", QFile::encodeName(ValidPng));
    writeFile(path,
              "#!/bin/sh\nPATH=/usr/bin:/bin\ndir=$(dirname \"$0\")\n"
              "for a; do last=$a; done\n" +
                  body + "\n");
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable) permissions |= QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(path, permissions));
  }
  void fakeRenderer(const QByteArray& body, bool executable = true) {
    fakeRenderer(m_programDir.path(), body, executable);
  }
  QString inProgramDir(const char* name) const { return m_programDir.filePath(name); }

  RenderRequest request(const QString& picture, FileFormat format = FileFormat::Svg,
                        std::vector<std::string> options = {}) const {
    return {"digraph g{\r\n  a1 [shape=circle];\r\n}\r\n", pathOf(picture), format,
            std::move(options)};
  }

  // Renders and waits for the outcome, through the event loop or not.
  std::optional<Error> renderNow(DotRenderer& renderer, const RenderRequest& request,
                                 bool asynchronous) {
    if (!asynchronous) return failure(renderer.renderAndWait(request));
    int calls = 0;
    std::optional<Error> error;
    renderer.render(request, [&](const Result<void>& outcome) {
      ++calls;
      error = failure(outcome);
    });
    EXPECT_EQ(calls, 0) << "done ran inside render";
    EXPECT_TRUE(QTest::qWaitFor([&] { return calls > 0; }, 60000));
    QTest::qWait(20);
    EXPECT_EQ(calls, 1);
    return error;
  }

  QTemporaryDir m_programDir;
  QTemporaryDir m_emptyPath;
  QTemporaryDir m_temp;
  QTemporaryDir m_target;
  QByteArray m_oldPath;
  QByteArray m_oldTemp;
  QString m_picture;
};

TEST_F(RendererTest, FindsTheRendererInTheProgramFolderFirst) {
  EXPECT_EQ(findRenderer(m_programDir.path()), QString());

  QTemporaryDir onPath;
  fakeRenderer(onPath.path(), "exit 0");
  qputenv("PATH", QFile::encodeName(onPath.path()));
  const QString pathRenderer = QDir(onPath.path()).filePath("dot");
  EXPECT_EQ(findRenderer(m_programDir.path()), pathRenderer);
  EXPECT_EQ(findRenderer(QString()), pathRenderer);

  // A file that cannot run is passed over.
  fakeRenderer("exit 0", false);
  EXPECT_EQ(findRenderer(m_programDir.path()), pathRenderer);

  fakeRenderer("exit 0");
  EXPECT_EQ(findRenderer(m_programDir.path()), inProgramDir("dot"));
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
    {"Succeeds", "cp @SVG@ \"$last\"", true, "", "", DotRenderer::TimeLimitMs},
    {"FailsWithItsMessage", "echo 'Error: syntax error in line 1' >&2; exit 1", true,
     "завершилась с ошибкой (код 1):\nError: syntax error in line 1",
     "Error: syntax error in line 1", DotRenderer::TimeLimitMs},
    {"FailsAfterWritingAPicture", "cp @SVG@ \"$last\"; exit 3", true,
     "завершилась с ошибкой (код 3)", "", DotRenderer::TimeLimitMs},
    {"Crashes", "kill -SEGV $$", true, "завершилась аварийно", "", DotRenderer::TimeLimitMs},
    {"WritesNoPicture", "exit 0", true, "не создала рисунок", "", DotRenderer::TimeLimitMs},
    {"WritesAnEmptyPicture", ": > \"$last\"", true, "не создала рисунок", "",
     DotRenderer::TimeLimitMs},
    {"WritesATruncatedPicture", "head -c 1000 @SVG@ > \"$last\"", true,
     "создала неполный или испорченный рисунок", nullptr, DotRenderer::TimeLimitMs},
    {"WritesAnotherFormat", "cp @PNG@ \"$last\"", true, "создала неполный или испорченный рисунок",
     nullptr, DotRenderer::TimeLimitMs},
    {"TakesTooLong", "exec sleep 30", true,
     "работала дольше 0.3 с и была остановлена: граф слишком велик", "", 300},
    {"IsMissing", "", true, "не найдена", "", DotRenderer::TimeLimitMs},
    {"CannotRun", "exit 0", false, "не найдена", "", DotRenderer::TimeLimitMs},
    // The detail is Qt's own text.
    {"CannotStart", "", true, "Не удалось запустить", nullptr, DotRenderer::TimeLimitMs},
};

class RenderOutcome : public RendererTest,
                      public testing::WithParamInterface<std::tuple<RenderCase, bool>> {};

TEST_P(RenderOutcome, ReportsWhatHappenedAndKeepsTheOldPictureOnFailure) {
  const auto& [renderCase, asynchronous] = GetParam();
  if (std::string_view(renderCase.name) == "CannotStart") {
    // An interpreter that does not exist: the program is found but cannot start.
    writeFile(inProgramDir("dot"), "#!/nonexistent/interpreter\n");
    QFile::setPermissions(inProgramDir("dot"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  } else if (!renderCase.script.isEmpty()) {
    fakeRenderer(renderCase.script, renderCase.executable);
  }
  writeFile(m_picture, OldPicture);

  DotRenderer renderer(m_programDir.path());
  renderer.setTimeLimit(renderCase.timeLimit);
  const std::optional<Error> error = renderNow(renderer, request(m_picture), asynchronous);

  // Nothing but the picture in its folder: no partial or temporary file.
  EXPECT_EQ(entries(m_target.path()), QStringList{"graph.svg"});
  if (*renderCase.message == '\0') {
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(readFile(m_picture), readFile(ValidSvg));
    return;
  }
  ASSERT_NE(error, std::nullopt);
  EXPECT_TRUE(
      QString::fromStdString(error->message).contains(QString::fromUtf8(renderCase.message)))
      << error->message;
  if (renderCase.detail != nullptr) {
    EXPECT_EQ(error->detail, renderCase.detail);
  }
  EXPECT_EQ(readFile(m_picture), OldPicture) << "the old picture was harmed";
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderOutcome,
                         testing::Combine(testing::ValuesIn(RenderCases), testing::Bool()),
                         [](const auto& testCase) {
                           return std::string(std::get<0>(testCase.param).name) +
                                  (std::get<1>(testCase.param) ? "_Render" : "_RenderAndWait");
                         });

// The renderer gets the format, the layout options and plain names in a
// private folder, without a shell; the target may have any name.
TEST_F(RendererTest, PassesPlainNamesInAPrivateFolderWithoutAShell) {
  fakeRenderer(
      "printf '%s\\n' \"$@\" > \"$dir/arguments\"; pwd > \"$dir/folder\"\n"
      "cp graph.dot \"$dir/description\"; cp @PNG@ \"$last\"");
  const QString before = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(m_target.path()));
  DotRenderer renderer(m_programDir.path());
  // A relative target that looks like an option and holds shell syntax.
  const RenderRequest odd = request(QStringLiteral("-a b;$(touch pwned)'\".png"), FileFormat::Png,
                                    {"-Gnslimit=1", "-Gx=a b;$(touch pwned)"});
  const std::optional<Error> error = failure(renderer.renderAndWait(odd));
  QDir::setCurrent(before);

  EXPECT_EQ(error, std::nullopt);
  EXPECT_EQ(readFile(inProgramDir("arguments")),
            "-Tpng\n-Gnslimit=1\n-Gx=a b;$(touch pwned)\ngraph.dot\n-o\npicture.png\n");
  const QString folder = QString::fromLocal8Bit(readFile(inProgramDir("folder")).trimmed());
  EXPECT_TRUE(folder.startsWith(m_temp.path() + "/kviral-render-")) << folder.toStdString();
  EXPECT_EQ(readFile(inProgramDir("description")), QByteArray::fromStdString(odd.description));
  EXPECT_EQ(readFile(m_target.filePath(QStringLiteral("-a b;$(touch pwned)'\".png"))),
            readFile(ValidPng));
  EXPECT_FALSE(QFile::exists(m_target.filePath("pwned")));
  EXPECT_FALSE(QFile::exists(inProgramDir("pwned")));
}

// A name that is not UTF-8, of the picture or of its folder, is written
// under exactly its bytes.
TEST_F(RendererTest, WritesAPictureNameThatIsNotUtf8) {
  fakeRenderer("cp @SVG@ \"$last\"");
  const std::filesystem::path folder = pathOf(m_target.path());
  const std::filesystem::path oddFolder = folder / "dir\xfe";
  ASSERT_TRUE(std::filesystem::create_directory(oddFolder));
  DotRenderer renderer(m_programDir.path());
  for (const std::filesystem::path& picture : {folder / "pic\xff\xfe.svg", oddFolder / "p.svg"}) {
    RenderRequest odd = request(m_picture);
    odd.picture = picture;
    EXPECT_EQ(failure(renderer.renderAndWait(odd)), std::nullopt);
    EXPECT_TRUE(std::filesystem::is_regular_file(picture));
  }
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().native());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dir\xfe", "pic\xff\xfe.svg"}));
  // QTemporaryDir cannot name them to remove them.
  std::filesystem::remove_all(oddFolder);
  std::filesystem::remove(folder / "pic\xff\xfe.svg");
}

// However much the renderer prints, the program keeps the end of it only,
// says that the rest was dropped, and its memory stays flat.
TEST_F(RendererTest, KeepsOnlyTheEndOfAFloodOfErrorOutput) {
  fakeRenderer(
      "head -c 40000000 /dev/zero | tr '\\0' x >&2; echo >&2; echo 'the real reason' >&2; "
      "exit 1");
  DotRenderer renderer(m_programDir.path());
  renderer.setTimeLimit(120000);
  for (const bool asynchronous : {false, true}) {
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const std::optional<Error> error = renderNow(renderer, request(m_picture), asynchronous);
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->detail.starts_with("(начало вывода опущено)"))
        << error->detail.substr(0, 80);
    EXPECT_TRUE(error->detail.ends_with("the real reason"));
    EXPECT_LE(error->detail.size(), std::size_t(DotRenderer::ErrorOutputLimit) + 100);
#ifndef KVIRAL_ASAN
    // ru_maxrss is in KiB; the output was 40 MB. (AddressSanitizer keeps
    // freed memory in quarantine, so its peak says nothing here.)
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 12 * 1024) << "asynchronous " << asynchronous;
#endif
  }
}

// A wrapper that starts a child of its own and hangs: every way a request
// can end takes both along.
TEST_F(RendererTest, NoProcessOutlivesAStop) {
  fakeRenderer(
      "case \"$*\" in *-Gslow*) sleep 60 & echo $! > \"$dir/child\"; echo $$ > \"$dir/pid\"; "
      "wait;; esac\ncp @SVG@ \"$last\"");
  const RenderRequest slow = request(m_picture, FileFormat::Svg, {"-Gslow=1"});
  const QString pidFile = inProgramDir("pid");
  const QString childFile = inProgramDir("child");
  const auto expectAllGone = [&](const char* how) {
    const pid_t pid = pidIn(pidFile);
    const pid_t child = pidIn(childFile);
    ASSERT_GT(pid, 0) << how;
    ASSERT_GT(child, 0) << how;
    EXPECT_TRUE(QTest::qWaitFor([&] { return processIsGone(pid) && processIsGone(child); }, 5000))
        << how << ": a renderer process survived";
    QFile::remove(pidFile);
    QFile::remove(childFile);
  };
  const auto waitStarted = [&] {
    return QTest::qWaitFor([&] { return QFile::exists(pidFile) && QFile::exists(childFile); },
                           10000);
  };

  {
    DotRenderer renderer(m_programDir.path());
    renderer.setTimeLimit(1000);
    const std::optional<Error> error = failure(renderer.renderAndWait(slow));
    ASSERT_NE(error, std::nullopt);
    EXPECT_TRUE(error->message.find("работала дольше") != std::string::npos);
    expectAllGone("a time-out of renderAndWait");

    std::optional<Error> asyncError;
    bool done = false;
    renderer.render(slow, [&](const Result<void>& outcome) {
      done = true;
      asyncError = failure(outcome);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    ASSERT_NE(asyncError, std::nullopt);
    expectAllGone("a time-out of render");

    renderer.setTimeLimit(DotRenderer::TimeLimitMs);
    renderer.render(slow, [](const Result<void>&) {});
    ASSERT_TRUE(waitStarted());
    renderer.cancel();
    expectAllGone("a cancel");

    renderer.render(slow, [](const Result<void>&) {});
    ASSERT_TRUE(waitStarted());
    renderer.render(request(m_target.filePath("other.svg")), [](const Result<void>&) {});
    expectAllGone("a newer request");
    QTest::qWait(100);

    renderer.render(slow, [](const Result<void>&) {});
    ASSERT_TRUE(waitStarted());
  }
  expectAllGone("the renderer's end");
  EXPECT_FALSE(QFile::exists(m_picture)) << "a stopped request left a picture";
}

// Two layouts in flight: the older, still running, is stopped and never
// reported; the newer one's picture is the one in place.
TEST_F(RendererTest, ANewerRequestWins) {
  fakeRenderer(
      "case \"$*\" in *-Gslow*) echo $$ > \"$dir/pid\"; exec sleep 30;; esac\n"
      "cp @SVG@ \"$last\"");
  const QString pidFile = inProgramDir("pid");
  const QString older = m_target.filePath("older.svg");

  DotRenderer renderer(m_programDir.path());
  int olderCalls = 0;
  int newerCalls = 0;
  std::optional<Error> newerError = Error{"not called", ""};
  renderer.render(request(older, FileFormat::Svg, {"-Gslow=1"}),
                  [&](const Result<void>&) { ++olderCalls; });
  ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 10000));
  renderer.render(request(m_picture), [&](const Result<void>& outcome) {
    ++newerCalls;
    newerError = failure(outcome);
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return newerCalls > 0; }, 10000));
  QTest::qWait(100);

  EXPECT_EQ(olderCalls, 0);
  EXPECT_EQ(newerCalls, 1);
  EXPECT_EQ(newerError, std::nullopt);
  EXPECT_TRUE(processIsGone(pidIn(pidFile))) << "the older renderer still runs";
  EXPECT_EQ(readFile(m_picture), readFile(ValidSvg));
  EXPECT_EQ(entries(m_target.path()), QStringList{"graph.svg"});
}

TEST_F(RendererTest, ANewerRequestDropsAnErrorNotYetDelivered) {
  DotRenderer renderer(m_programDir.path());
  int olderCalls = 0;
  int newerCalls = 0;
  std::optional<Error> newerError;
  renderer.render(request(m_picture), [&](const Result<void>&) { ++olderCalls; });  // not found
  fakeRenderer("cp @SVG@ \"$last\"");
  renderer.render(request(m_picture), [&](const Result<void>& outcome) {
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
  fakeRenderer("cp @SVG@ \"$last\"");
  DotRenderer renderer(m_programDir.path());
  std::vector<std::optional<Error>> errors;
  const QString second = m_target.filePath("second.svg");
  renderer.render(request(m_picture), [&](const Result<void>& first) {
    errors.push_back(failure(first));
    renderer.render(request(second),
                    [&](const Result<void>& next) { errors.push_back(failure(next)); });
  });
  ASSERT_TRUE(QTest::qWaitFor([&] { return errors.size() == 2; }, 10000));
  EXPECT_EQ(errors, (std::vector<std::optional<Error>>{std::nullopt, std::nullopt}));
  EXPECT_EQ(readFile(second), readFile(ValidSvg));
}

TEST_F(RendererTest, DestroyingTheRendererStopsItSilently) {
  fakeRenderer("echo $$ > \"$dir/pid\"; exec sleep 30");
  const QString pidFile = inProgramDir("pid");
  int calls = 0;
  {
    DotRenderer renderer(m_programDir.path());
    renderer.render(request(m_picture), [&](const Result<void>&) { ++calls; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pidFile); }, 10000));
  }
  QTest::qWait(50);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return processIsGone(pidIn(pidFile)); }, 5000));
}

}  // namespace
}  // namespace kviral

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
