#include "graphs/renderer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <memory>
#include <utility>

namespace kviral {
namespace {

#ifdef Q_OS_WIN
const char* const RendererFileName = "dot.exe";
#else
const char* const RendererFileName = "dot";
#endif

// Enough of the renderer's error output to name the problem.
constexpr qsizetype MaxErrorOutput = 2000;

QString ErrorOutput(QProcess& Process) {
  QString Text = QString::fromLocal8Bit(Process.readAllStandardError()).trimmed();
  if (Text.size() > MaxErrorOutput) Text = Text.left(MaxErrorOutput) + QStringLiteral("…");
  return Text;
}

QString NotFoundText() {
  return QStringLiteral(
             "Программа построения графов %1 не найдена: установите Graphviz или положите %1 "
             "в папку программы")
      .arg(QLatin1String(RendererFileName));
}

QString StartErrorText(QProcess& Process) {
  return QStringLiteral("Не удалось запустить программу построения графов %1: %2")
      .arg(QDir::toNativeSeparators(Process.program()), Process.errorString());
}

QString TooLongText(int TimeLimit) {
  return QStringLiteral("Программа построения графов работала дольше %1 с и была остановлена")
      .arg(QString::number(TimeLimit / 1000.0));
}

// What a finished renderer left behind: empty when the picture is there.
QString OutcomeText(QProcess& Process, const QString& PictureFile) {
  if (Process.exitStatus() == QProcess::CrashExit || Process.exitCode() != 0) {
    QString Text =
        Process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("Программа построения графов завершилась аварийно")
            : QStringLiteral("Программа построения графов завершилась с ошибкой (код %1)")
                  .arg(Process.exitCode());
    const QString Output = ErrorOutput(Process);
    if (!Output.isEmpty()) Text += QStringLiteral(":\n") + Output;
    return Text;
  }
  const QFileInfo Picture(PictureFile);
  if (!Picture.isFile() || Picture.size() == 0) {
    return QStringLiteral("Программа построения графов не создала рисунок %1")
        .arg(QDir::toNativeSeparators(PictureFile));
  }
  return {};
}

// After a failure nothing may stand at the picture path: a half-written or
// empty file is no picture.
QString Failed(const QString& Error, const QString& PictureFile) {
  if (!Error.isEmpty()) QFile::remove(PictureFile);
  return Error;
}

// Stops the process without any more calls into Receiver.
void StopProcess(QProcess& Process, const QObject* Receiver) {
  if (Receiver != nullptr) QObject::disconnect(&Process, nullptr, Receiver, nullptr);
  if (Process.state() != QProcess::NotRunning) {
    Process.kill();
    Process.waitForFinished(5000);
  }
}

}  // namespace

QString FindRenderer(const QString& ProgramDir) {
  if (!ProgramDir.isEmpty()) {
    const QFileInfo Local(QDir(ProgramDir).filePath(QLatin1String(RendererFileName)));
    if (Local.isFile() && Local.isExecutable()) return Local.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(QStringLiteral("dot"));
}

TDotRenderer::TDotRenderer(QString ProgramDir, QObject* Parent)
    : QObject(Parent), ProgramDir(std::move(ProgramDir)), Timer(new QTimer(this)) {
  Timer->setSingleShot(true);
  connect(Timer, &QTimer::timeout, this, [this] { Finish(TooLongText(TimeLimit)); });
}

TDotRenderer::~TDotRenderer() {
  Cancel();
}

QString TDotRenderer::Prepare(const QString& PictureFile, QString& Program) const {
  // An old picture must never pass for the new one, whatever happens next.
  const QFileInfo Old(PictureFile);
  if (Old.exists() || Old.isSymLink()) {
    QFile File(PictureFile);
    if (!File.remove()) {
      return QStringLiteral("Не удалось удалить старый рисунок %1: %2")
          .arg(QDir::toNativeSeparators(PictureFile), File.errorString());
    }
  }
  Program = FindRenderer(ProgramDir);
  if (Program.isEmpty()) return NotFoundText();
  return {};
}

QProcess* TDotRenderer::NewProcess(const QString& Program, const QString& DotFile,
                                   const QString& PictureFile) {
  auto* Process = new QProcess(this);
  Process->setProgram(Program);
  // Absolute paths: they cannot be taken for options, and the renderer runs
  // in the program's folder.
  Process->setArguments({QStringLiteral("-Tjpg"), QFileInfo(DotFile).absoluteFilePath(),
                         QStringLiteral("-o"), QFileInfo(PictureFile).absoluteFilePath()});
  Process->setStandardInputFile(QProcess::nullDevice());
  Process->setStandardOutputFile(QProcess::nullDevice());
  if (!ProgramDir.isEmpty() && QFileInfo(ProgramDir).isDir()) {
    Process->setWorkingDirectory(ProgramDir);
  }
#ifdef Q_OS_WIN
  // The renderer is a console program: no console window may flash up.
  Process->setCreateProcessArgumentsModifier([](QProcess::CreateProcessArguments* Arguments) {
    constexpr unsigned long CreateNoWindow = 0x08000000;  // CREATE_NO_WINDOW
    Arguments->flags |= CreateNoWindow;
  });
#endif
  return Process;
}

void TDotRenderer::Cancel() {
  ++Generation;
  Timer->stop();
  RunningDone = nullptr;
  if (QProcess* Process = std::exchange(Running, nullptr)) {
    StopProcess(*Process, this);
    delete Process;
    // What the stopped renderer may have begun is no picture.
    QFile::remove(RunningPicture);
  }
}

void TDotRenderer::Finish(const QString& Error) {
  Timer->stop();
  if (QProcess* Process = std::exchange(Running, nullptr)) {
    StopProcess(*Process, this);
    // Finish may run inside one of the process's own signals.
    Process->deleteLater();
  }
  Failed(Error, RunningPicture);
  // Done always runs from the event loop, never inside Render, and is dropped
  // when a newer request comes first.
  TRenderDone Done = std::exchange(RunningDone, nullptr);
  if (!Done) return;
  QTimer::singleShot(0, this, [this, Request = Generation, Done = std::move(Done), Error] {
    if (Request == Generation) Done(Error);
  });
}

void TDotRenderer::Render(const QString& DotFile, const QString& PictureFile, TRenderDone Done) {
  Cancel();
  RunningDone = std::move(Done);
  RunningPicture = PictureFile;
  QString Program;
  const QString Error = Prepare(PictureFile, Program);
  if (!Error.isEmpty()) {
    Finish(Error);
    return;
  }
  QProcess* Process = NewProcess(Program, DotFile, PictureFile);
  Running = Process;
  connect(Process, &QProcess::finished, this, [this, Process, PictureFile] {
    if (Process == Running) Finish(OutcomeText(*Process, PictureFile));
  });
  connect(Process, &QProcess::errorOccurred, this, [this, Process](QProcess::ProcessError Code) {
    if (Process == Running && Code == QProcess::FailedToStart) Finish(StartErrorText(*Process));
  });
  Timer->start(TimeLimit);
  Process->start();
}

QString TDotRenderer::RenderAndWait(const QString& DotFile, const QString& PictureFile) {
  Cancel();
  QString Program;
  const QString Error = Prepare(PictureFile, Program);
  if (!Error.isEmpty()) return Error;
  std::unique_ptr<QProcess> Process(NewProcess(Program, DotFile, PictureFile));
  const QDeadlineTimer Deadline(TimeLimit);
  Process->start();
  if (!Process->waitForStarted(static_cast<int>(Deadline.remainingTime()))) {
    if (Process->error() == QProcess::FailedToStart) return StartErrorText(*Process);
    StopProcess(*Process, nullptr);
    return Failed(TooLongText(TimeLimit), PictureFile);
  }
  if (!Process->waitForFinished(static_cast<int>(Deadline.remainingTime()))) {
    StopProcess(*Process, nullptr);
    return Failed(TooLongText(TimeLimit), PictureFile);
  }
  return Failed(OutcomeText(*Process, PictureFile), PictureFile);
}

}  // namespace kviral
