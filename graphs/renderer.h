// Runs the Graphviz renderer (`dot`) on a graph description to make a JPEG
// picture. The renderer is started with an argument list, never through a
// shell, so no path can change what runs.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QProcess;
class QTimer;

namespace kviral {

// Error texts are Russian and shown to the user as they are; an empty text
// means success.
using TRenderDone = std::function<void(const QString& Error)>;

// The seam the window renders through; tests may put a fake in its place.
class IGraphRenderer {
 public:
  virtual ~IGraphRenderer() = default;
  // Starts rendering DotFile into PictureFile and returns at once. Done runs
  // once, on the caller's thread, when the picture is there or rendering
  // failed. A newer Render cancels an older one still running: the older Done
  // never runs.
  virtual void Render(const QString& DotFile, const QString& PictureFile, TRenderDone Done) = 0;
};

// The renderer's path: "dot" (or "dot.exe" on Windows) in ProgramDir first,
// then on the search path; empty when there is none.
QString FindRenderer(const QString& ProgramDir);

class TDotRenderer final : public QObject, public IGraphRenderer {
  Q_OBJECT
 public:
  static constexpr int TimeLimitMs = 30000;

  explicit TDotRenderer(QString ProgramDir, QObject* Parent = nullptr);
  ~TDotRenderer() override;

  void Render(const QString& DotFile, const QString& PictureFile, TRenderDone Done) override;

  // Blocking form for the command-line tool: the error text, empty on success.
  // Needs no event loop.
  QString RenderAndWait(const QString& DotFile, const QString& PictureFile);

  // How long the renderer may work before it is stopped; TimeLimitMs unless
  // changed.
  void SetTimeLimit(int Milliseconds) { TimeLimit = Milliseconds; }
  int GetTimeLimit() const { return TimeLimit; }

 private:
  // Everything before the renderer starts: finds it and removes an old
  // picture. Sets Program, or returns the error text.
  QString Prepare(const QString& PictureFile, QString& Program) const;
  QProcess* NewProcess(const QString& Program, const QString& DotFile, const QString& PictureFile);
  // Stops the running request without calling its Done.
  void Cancel();
  // Ends the running request and calls its Done with Error.
  void Finish(const QString& Error);

  QString ProgramDir;
  QProcess* Running = nullptr;
  QTimer* Timer = nullptr;
  TRenderDone RunningDone;
  QString RunningPicture;
  // Counts requests, so that an error queued for an older one is dropped.
  quint64 Generation = 0;
  int TimeLimit = TimeLimitMs;
};

}  // namespace kviral
