#include "graphs/renderer.h"

#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX kill(), not in <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <utility>

#include "files/file_error.h"
#include "files/text_file.h"
#include "graphs/layout_policy.h"
#include "graphs/picture_check.h"
#include "graphs/work_folder.h"
#include "translation/translation.h"

namespace kviral {

namespace {

const char* const RendererFileName = "dot";
// The plain names inside the private folder.
const char* const DescriptionName = "graph.dot";
const char* const PictureBaseName = "picture";
// No picture of a graph comes near this; a renderer that writes more is
// broken, and its output is not read into memory.
constexpr qint64 MaxPictureBytes = qint64(512) * 1024 * 1024;

Error errorOf(const QString& message, const QString& detail = {}) {
  return {message.toStdString(), detail.toStdString()};
}

QString shown(const std::filesystem::path& path) {
  return QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path.native())));
}

Error notFound() {
  return errorOf(
      QString::fromUtf8(
          tr("Программа построения графов %1 не найдена: установите Graphviz или положите %1 "
             "в папку программы"))
          .arg(QLatin1String(RendererFileName)));
}

Error startFailed(QProcess& process) {
  return errorOf(QString::fromUtf8(tr("Не удалось запустить программу построения графов %1: %2"))
                     .arg(QDir::toNativeSeparators(process.program()), process.errorString()),
                 process.errorString());
}

Error tooLong(int timeLimit) {
  return errorOf(
      QString::fromUtf8(tr("Программа построения графов работала дольше %1 с и была "
                           "остановлена: граф слишком велик, чтобы построить его вовремя"))
          .arg(QString::number(timeLimit / 1000.0)));
}

// The end of what the renderer printed, at most DotRenderer::ErrorOutputLimit
// bytes; memory stays flat however much it prints.
class ErrorOutput {
 public:
  void append(const QByteArray& chunk) {
    m_bytes += chunk;
    if (m_bytes.size() > 2 * DotRenderer::ErrorOutputLimit) {
      m_bytes.remove(0, m_bytes.size() - DotRenderer::ErrorOutputLimit);
      m_dropped = true;
    }
  }
  QString text() const {
    QByteArray kept = m_bytes;
    bool dropped = m_dropped;
    if (kept.size() > DotRenderer::ErrorOutputLimit) {
      kept.remove(0, kept.size() - DotRenderer::ErrorOutputLimit);
      dropped = true;
    }
    QString result = QString::fromLocal8Bit(kept).trimmed();
    if (dropped) result = QString::fromUtf8(tr("(начало вывода опущено) …")) + result;
    return result;
  }

 private:
  QByteArray m_bytes;
  bool m_dropped = false;
};

}  // namespace

// One request: its private folder and the renderer's process group.
struct DotRenderer::Job {
  RenderRequest request;
  RenderDone done;
  WorkFolder work{QStringLiteral("kviral-render")};
  QProcess* process = nullptr;  // owned; deleted later, it may be in its own signal
  pid_t group = 0;
  ErrorOutput errors;

  ~Job() {
    // Nothing the stopped process still signals reaches the owner.
    if (process != nullptr) QObject::disconnect(process, nullptr, nullptr, nullptr);
    stop();
    if (process != nullptr) process->deleteLater();
  }

  QString pictureName() const {
    return QLatin1String(PictureBaseName) +
           (request.layoutOnly ? QStringLiteral(".json")
                               : QString::fromStdString(extensionOf(request.format)));
  }

  void drainErrors() {
    if (process != nullptr) errors.append(process->readAllStandardError());
  }

  // Ends every process of the group: the renderer and whatever it started.
  void stop() {
    if (group > 0) ::kill(-group, SIGKILL);
    if (process != nullptr && process->state() != QProcess::NotRunning) {
      process->kill();
      process->waitForFinished(5000);
    }
    if (group > 0) ::kill(-group, SIGKILL);
    group = 0;
  }
};

namespace {

// Everything up to the running renderer: the program, the private folder
// with the description, the process in its own group. The process's signals
// are to be connected by the caller before start.
Result<void> prepare(DotRenderer::Job& job, const QString& programDir, QObject* owner) {
  const QString program = findRenderer(programDir);
  if (program.isEmpty()) return notFound();
  if (!job.work.isValid()) {
    return errorOf(QString::fromUtf8(tr("Не удалось создать временную папку для рисунка: %1"))
                       .arg(job.work.errorString()),
                   job.work.errorString());
  }
  const std::filesystem::path description =
      QFile::encodeName(job.work.filePath(QLatin1String(DescriptionName))).toStdString();
  if (Result<void> written = writeTextFile(description, job.request.description); !written)
    return fileError(WriteFailedText, description, written.error());

  auto* process = new QProcess(owner);
  job.process = process;
  process->setProgram(program);
  // Plain relative names in the private folder: never taken for options,
  // whatever the target's name.
  QStringList arguments{QStringLiteral("-T") +
                        (job.request.layoutOnly
                             ? QStringLiteral("json0")
                             : QLatin1String(rendererFormatOf(job.request.format).data()))};
  for (const std::string& option : job.request.layoutOptions)
    arguments << QString::fromStdString(option);
  arguments << QLatin1String(DescriptionName) << QStringLiteral("-o") << job.pictureName();
  process->setArguments(arguments);
  process->setWorkingDirectory(job.work.path());
  process->setStandardInputFile(QProcess::nullDevice());
  process->setStandardOutputFile(QProcess::nullDevice());
  process->setChildProcessModifier([] {
    // A group of its own, so that a stop reaches the renderer's children;
    // and no renderer outlives a program that dies without stopping it.
    ::setsid();
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  });
  QObject::connect(process, &QProcess::readyReadStandardError, owner,
                   [&job] { job.drainErrors(); });
  return {};
}

// What a finished renderer left behind, put in place when it is whole.
Result<void> conclude(DotRenderer::Job& job) {
  QProcess& process = *job.process;
  job.drainErrors();
  const bool crashed = process.exitStatus() == QProcess::CrashExit;
  const int code = process.exitCode();
  // Whatever the renderer left running ends with it.
  job.stop();
  if (crashed || code != 0) {
    QString text =
        crashed
            ? QString::fromUtf8(tr("Программа построения графов завершилась аварийно"))
            : QString::fromUtf8(tr("Программа построения графов завершилась с ошибкой (код %1)"))
                  .arg(code);
    const QString output = job.errors.text();
    if (!output.isEmpty()) text += QStringLiteral(":\n") + output;
    return errorOf(text, output);
  }
  const std::filesystem::path target = job.request.picture;
  QFile picture(job.work.filePath(job.pictureName()));
  if (!picture.open(QIODevice::ReadOnly) || picture.size() == 0) {
    return errorOf(QString::fromUtf8(tr("Программа построения графов не создала рисунок %1"))
                       .arg(shown(target)));
  }
  if (picture.size() > MaxPictureBytes) {
    return errorOf(
        QString::fromUtf8(tr("Программа построения графов создала слишком большой рисунок %1"))
            .arg(shown(target)));
  }
  // A private target takes the renderer's file itself; else it is copied.
  const auto movedToTarget = [&] {
    std::error_code failed;
    std::filesystem::rename(QFile::encodeName(picture.fileName()).toStdString(), target, failed);
    return !failed;
  };
  // The layout's reader checks it: it is not read twice.
  if (job.request.layoutOnly && job.request.privateTarget && movedToTarget()) return {};
  const QByteArray bytes = picture.readAll();
  const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
  if (Result<void> whole =
          job.request.layoutOnly ? Result<void>{} : checkPicture(job.request.format, view);
      !whole) {
    const QString reason = QString::fromStdString(whole.error().detail);
    return errorOf(
        QString::fromUtf8(tr("Программа построения графов создала неполный или испорченный "
                             "рисунок %1: %2"))
            .arg(shown(target), reason),
        reason);
  }
  if (job.request.privateTarget && movedToTarget()) return {};
  if (Result<void> saved = writeTextFileAtomically(target, view); !saved)
    return fileError(SaveFailedText, target, saved.error());
  return {};
}

}  // namespace

RenderRequest renderRequest(std::string description, std::filesystem::path picture,
                            FileFormat format) {
  RenderRequest request{std::move(description), std::move(picture), format, {}};
  request.layoutOptions = layoutOptions(graphSizeOf(request.description));
  return request;
}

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

void DotRenderer::cancel() {
  ++m_generation;
  m_timer->stop();
  m_running.reset();
}

void DotRenderer::finish(const Result<void>& outcome) {
  m_timer->stop();
  std::unique_ptr<Job> job = std::move(m_running);
  if (!job) return;
  if (job->process != nullptr) QObject::disconnect(job->process, nullptr, this, nullptr);
  RenderDone done = std::move(job->done);
  job.reset();
  // done always runs from the event loop, never inside render, and is
  // dropped when a newer request comes first.
  QTimer::singleShot(0, this, [this, request = m_generation, done = std::move(done), outcome] {
    if (request == m_generation && done) done(outcome);
  });
}

void DotRenderer::render(RenderRequest request, RenderDone done) {
  cancel();
  m_running = std::make_unique<Job>();
  Job& job = *m_running;
  job.request = std::move(request);
  job.done = std::move(done);
  if (Result<void> ready = prepare(job, m_programDir, this); !ready) {
    finish(ready.error());
    return;
  }
  QProcess* process = job.process;
  connect(process, &QProcess::finished, this, [this, process] {
    if (m_running && m_running->process == process) finish(conclude(*m_running));
  });
  connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError code) {
    if (m_running && m_running->process == process && code == QProcess::FailedToStart)
      finish(startFailed(*process));
  });
  m_timer->start(m_timeLimit);
  process->start();
  // A start that failed at once has ended the request already.
  if (m_running && m_running->process == process)
    m_running->group = static_cast<pid_t>(process->processId());
}

Result<void> DotRenderer::renderAndWait(const RenderRequest& request) {
  cancel();
  Job job;
  job.request = request;
  if (Result<void> ready = prepare(job, m_programDir, this); !ready) return ready;
  const QDeadlineTimer deadline(m_timeLimit);
  job.process->start();
  job.group = static_cast<pid_t>(job.process->processId());
  if (!job.process->waitForStarted(static_cast<int>(deadline.remainingTime()))) {
    if (job.process->error() == QProcess::FailedToStart) return startFailed(*job.process);
    return tooLong(m_timeLimit);
  }
  job.group = static_cast<pid_t>(job.process->processId());
  while (job.process->state() != QProcess::NotRunning) {
    if (deadline.hasExpired()) return tooLong(m_timeLimit);  // job's end stops the group
    job.process->waitForFinished(static_cast<int>(qMin<qint64>(deadline.remainingTime(), 100)));
    job.drainErrors();
  }
  return conclude(job);
}

}  // namespace kviral
