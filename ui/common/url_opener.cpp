#include "ui/common/url_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace kviral {

namespace {

// xdg-mime answers at once; a hung one must not hang the window.
constexpr int AnswerTimeoutMs = 3000;

}  // namespace

DesktopUrlOpener::DesktopUrlOpener(QString xdgMime) : m_xdgMime(std::move(xdgMime)) {}

bool DesktopUrlOpener::hasProgramFor(const QString& scheme) const {
  const QString program =
      m_xdgMime.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("xdg-mime")) : m_xdgMime;
  if (program.isEmpty() || scheme.isEmpty()) return false;
  QProcess query;
  query.start(program, {QStringLiteral("query"), QStringLiteral("default"),
                        QStringLiteral("x-scheme-handler/") + scheme});
  if (!query.waitForFinished(AnswerTimeoutMs)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

bool DesktopUrlOpener::openUrl(const QUrl& url) {
  // xdg-open reports success even where no program can show the address:
  // the desktop is asked first whether it has one.
  if (!hasProgramFor(url.scheme())) return false;
  return QDesktopServices::openUrl(url);
}

}  // namespace kviral
