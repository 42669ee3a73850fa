// Runs the Graphviz renderer (`dot`) on a graph description to make a JPEG
// picture. The renderer is started with an argument list, never through a
// shell, so no path can change what runs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "model/result.h"

class QProcess;
class QTimer;

namespace kviral {

// The error's message is Russian and shown to the user as it is; its detail
// is what the renderer printed or why it could not start.
using RenderDone = std::function<void(const Result<void>& outcome)>;

// The seam the window renders through; tests put a fake in its place.
class GraphRenderer {
 public:
  virtual ~GraphRenderer() = default;
  // Starts rendering dotFile into pictureFile and returns at once. done runs
  // once, from the event loop, when the picture is there or rendering
  // failed. A newer render cancels an older one still running: the older
  // done never runs.
  virtual void render(const QString& dotFile, const QString& pictureFile, RenderDone done) = 0;
};

// The renderer's path: "dot" in programDir first, then on the search path;
// empty when there is none.
QString findRenderer(const QString& programDir);

class DotRenderer final : public QObject, public GraphRenderer {
  Q_OBJECT
 public:
  static constexpr int TimeLimitMs = 30000;

  explicit DotRenderer(QString programDir, QObject* parent = nullptr);
  ~DotRenderer() override;

  void render(const QString& dotFile, const QString& pictureFile, RenderDone done) override;

  // Blocking form for the command-line tool; needs no event loop.
  Result<void> renderAndWait(const QString& dotFile, const QString& pictureFile);

  // How long the renderer may work before it is stopped.
  void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }

 private:
  // Everything before the renderer starts: removes an old picture and finds
  // the renderer's path.
  Result<QString> prepare(const QString& pictureFile) const;
  QProcess* newProcess(const QString& program, const QString& dotFile, const QString& pictureFile);
  // Stops the running request without calling its done.
  void cancel();
  // Ends the running request and calls its done with the outcome.
  void finish(const Result<void>& outcome);

  QString m_programDir;
  QProcess* m_running = nullptr;
  QTimer* m_timer = nullptr;
  RenderDone m_runningDone;
  QString m_runningPicture;
  // Counts requests, so that an outcome queued for an older one is dropped.
  quint64 m_generation = 0;
  int m_timeLimit = TimeLimitMs;
};

}  // namespace kviral
