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

const char* const RendererFileName = "dot";

// Enough of the renderer's error output to name the problem.
constexpr qsizetype MaxErrorOutput = 2000;

Error errorOf(const QString& message, const QString& detail = {}) {
  return {message.toStdString(), detail.toStdString()};
}

QString errorOutput(QProcess& process) {
  QString text = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
  if (text.size() > MaxErrorOutput) text = text.left(MaxErrorOutput) + QStringLiteral("…");
  return text;
}

Error notFound() {
  return errorOf(
      QStringLiteral(
          "Программа построения графов %1 не найдена: установите Graphviz или положите %1 "
          "в папку программы")
          .arg(QLatin1String(RendererFileName)));
}

Error startFailed(QProcess& process) {
  return errorOf(QStringLiteral("Не удалось запустить программу построения графов %1: %2")
                     .arg(QDir::toNativeSeparators(process.program()), process.errorString()),
                 process.errorString());
}

Error tooLong(int timeLimit) {
  return errorOf(
      QStringLiteral("Программа построения графов работала дольше %1 с и была остановлена")
          .arg(QString::number(timeLimit / 1000.0)));
}

// What a finished renderer left behind.
Result<void> outcomeOf(QProcess& process, const QString& pictureFile) {
  if (process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0) {
    QString text =
        process.exitStatus() == QProcess::CrashExit
            ? QStringLiteral("Программа построения графов завершилась аварийно")
            : QStringLiteral("Программа построения графов завершилась с ошибкой (код %1)")
                  .arg(process.exitCode());
    const QString output = errorOutput(process);
    if (!output.isEmpty()) text += QStringLiteral(":\n") + output;
    return errorOf(text, output);
  }
  const QFileInfo picture(pictureFile);
  if (!picture.isFile() || picture.size() == 0) {
    return errorOf(QStringLiteral("Программа построения графов не создала рисунок %1")
                       .arg(QDir::toNativeSeparators(pictureFile)));
  }
  return {};
}

// After a failure nothing may stand at the picture path: a half-written or
// empty file is no picture.
Result<void> checked(Result<void> outcome, const QString& pictureFile) {
  if (!outcome) QFile::remove(pictureFile);
  return outcome;
}

// Stops the process without any more calls into receiver.
void stopProcess(QProcess& process, const QObject* receiver) {
  if (receiver != nullptr) QObject::disconnect(&process, nullptr, receiver, nullptr);
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(5000);
  }
}

}  // namespace

QString findRenderer(const QString& programDir) {
  if (!programDir.isEmpty()) {
    const QFileInfo local(QDir(programDir).filePath(QLatin1String(RendererFileName)));
    if (local.isFile() && local.isExecutable()) return local.absoluteFilePath();
  }
  return QStandardPaths::findExecutable(QStringLiteral("dot"));
}

DotRenderer::DotRenderer(QString programDir, QObject* parent)
    : QObject(parent), m_programDir(std::move(programDir)), m_timer(new QTimer(this)) {
  m_timer->setSingleShot(true);
  connect(m_timer, &QTimer::timeout, this, [this] { finish(tooLong(m_timeLimit)); });
}

DotRenderer::~DotRenderer() {
  cancel();
}

Result<QString> DotRenderer::prepare(const QString& pictureFile) const {
  // An old picture must never pass for the new one, whatever happens next.
  const QFileInfo old(pictureFile);
  if (old.exists() || old.isSymLink()) {
    QFile file(pictureFile);
    if (!file.remove()) {
      return errorOf(QStringLiteral("Не удалось удалить старый рисунок %1: %2")
                         .arg(QDir::toNativeSeparators(pictureFile), file.errorString()),
                     file.errorString());
    }
  }
  QString program = findRenderer(m_programDir);
  if (program.isEmpty()) return notFound();
  return program;
}

QProcess* DotRenderer::newProcess(const QString& program, const QString& dotFile,
                                  const QString& pictureFile) {
  auto* process = new QProcess(this);
  process->setProgram(program);
  // Absolute paths: they cannot be taken for options, and the renderer runs
  // in the program's folder.
  process->setArguments({QStringLiteral("-Tjpg"), QFileInfo(dotFile).absoluteFilePath(),
                         QStringLiteral("-o"), QFileInfo(pictureFile).absoluteFilePath()});
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  if (!m_programDir.isEmpty() && QFileInfo(m_programDir).isDir()) {
    process->setWorkingDirectory(m_programDir);
  }
  return process;
}

void DotRenderer::cancel() {
  ++m_generation;
  m_timer->stop();
  m_runningDone = nullptr;
  if (QProcess* process = std::exchange(m_running, nullptr)) {
    stopProcess(*process, this);
    delete process;
    // What the stopped renderer may have begun is no picture.
    QFile::remove(m_runningPicture);
  }
}

void DotRenderer::finish(const Result<void>& outcome) {
  m_timer->stop();
  if (QProcess* process = std::exchange(m_running, nullptr)) {
    stopProcess(*process, this);
    // finish may run inside one of the process's own signals.
    process->deleteLater();
  }
  if (!outcome) QFile::remove(m_runningPicture);
  // done always runs from the event loop, never inside render, and is
  // dropped when a newer request comes first.
  RenderDone done = std::exchange(m_runningDone, nullptr);
  if (!done) return;
  QTimer::singleShot(0, this, [this, request = m_generation, done = std::move(done), outcome] {
    if (request == m_generation) done(outcome);
  });
}

void DotRenderer::render(const QString& dotFile, const QString& pictureFile, RenderDone done) {
  cancel();
  m_runningDone = std::move(done);
  m_runningPicture = pictureFile;
  const Result<QString> program = prepare(pictureFile);
  if (!program) {
    finish(program.error());
    return;
  }
  QProcess* process = newProcess(*program, dotFile, pictureFile);
  m_running = process;
  connect(process, &QProcess::finished, this, [this, process, pictureFile] {
    if (process == m_running) finish(outcomeOf(*process, pictureFile));
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError code) {
    if (process == m_running && code == QProcess::FailedToStart) finish(startFailed(*process));
  });
  m_timer->start(m_timeLimit);
  process->start();
}

Result<void> DotRenderer::renderAndWait(const QString& dotFile, const QString& pictureFile) {
  cancel();
  const Result<QString> program = prepare(pictureFile);
  if (!program) return program.error();
  std::unique_ptr<QProcess> process(newProcess(*program, dotFile, pictureFile));
  const QDeadlineTimer deadline(m_timeLimit);
  process->start();
  if (!process->waitForStarted(static_cast<int>(deadline.remainingTime()))) {
    if (process->error() == QProcess::FailedToStart) return startFailed(*process);
    stopProcess(*process, nullptr);
    return checked(tooLong(m_timeLimit), pictureFile);
  }
  if (!process->waitForFinished(static_cast<int>(deadline.remainingTime()))) {
    stopProcess(*process, nullptr);
    return checked(tooLong(m_timeLimit), pictureFile);
  }
  return checked(outcomeOf(*process, pictureFile), pictureFile);
}

}  // namespace kviral
