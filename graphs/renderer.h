// Runs the Graphviz renderer (`dot`) on a graph description to make a
// picture. The renderer is started with an argument list, never through a
// shell, in a private folder of its own where the description and the
// picture have plain names; the picture is checked to be whole before it
// replaces the target, which stays as it was on any failure.
#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphs/picture_format.h"
#include "model/result.h"

class QTimer;

namespace kviral {

struct RenderRequest {
  std::string description;        // the DOT text
  std::filesystem::path picture;  // the target, in the system's bytes
  FileFormat format = FileFormat::Svg;
  std::vector<std::string> layoutOptions;  // dot's options; empty: its default layout
  // The target lies in a private folder of this process that no crash
  // needs to leave intact: the checked picture is moved there, not saved
  // with the care a user's file gets.
  bool privateTarget = false;
  // The layout alone, as dot's JSON (-Tjson0), in place of a picture; the
  // reader of the layout checks it.
  bool layoutOnly = false;
};

// A request with the layout options the layout policy gives the
// description's size: the window and the command-line tool draw alike.
RenderRequest renderRequest(std::string description, std::filesystem::path picture,
                            FileFormat format);

// The error's message is Russian and shown to the user as it is; its detail
// is what the renderer printed or why it could not start.
using RenderDone = std::function<void(const Result<void>& outcome)>;

// The seam the window renders through; tests put a fake in its place.
class GraphRenderer {
 public:
  virtual ~GraphRenderer() = default;
  // Starts rendering and returns at once. done runs once, from the event
  // loop, when the picture is in place or rendering failed. A newer render
  // cancels an older one still running: the older done never runs.
  virtual void render(RenderRequest request, RenderDone done) = 0;
  // Stops the running request, if any, without calling its done.
  virtual void cancel() {}
};

// The renderer's path: "dot" in programDir first, then on the search path;
// empty when there is none.
QString findRenderer(const QString& programDir);

class DotRenderer final : public QObject, public GraphRenderer {
  Q_OBJECT
 public:
  static constexpr int TimeLimitMs = 30000;
  // The most of the renderer's error output kept: its end, where the reason
  // usually stands.
  static constexpr qsizetype ErrorOutputLimit = qsizetype{64} * 1024;

  explicit DotRenderer(QString programDir, QObject* parent = nullptr);
  // Ends a request still running, with every process it started.
  ~DotRenderer() override;

  void render(RenderRequest request, RenderDone done) override;

  // Blocking form for the command-line tool; needs no event loop.
  Result<void> renderAndWait(const RenderRequest& request);

  void cancel() override;

  // How long the renderer may work before it is stopped.
  void setTimeLimit(int milliseconds) { m_timeLimit = milliseconds; }

  struct Job;

 private:
  // Ends the running request and calls its done with the outcome.
  void finish(const Result<void>& outcome);

  QString m_programDir;
  std::unique_ptr<Job> m_running;
  QTimer* m_timer = nullptr;
  // Counts requests, so that an outcome queued for an older one is dropped.
  quint64 m_generation = 0;
  int m_timeLimit = TimeLimitMs;
};

}  // namespace kviral
