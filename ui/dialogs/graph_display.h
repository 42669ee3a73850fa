// The picture side of the graphs tab: the placeholder while the renderer
// works, then the rendered graph at its natural size, and the full-screen
// copy. The window's graph commands write the description to DotFile() and
// call ShowGraph.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLabel;
class QPixmap;

namespace kviral {

class IGraphRenderer;
class TfmFullScreenGraph;

class TGraphDisplay final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TGraphDisplay)

 public:
  // Shows the text of a failure to the user (the window's error box).
  using TReportError = std::function<void(const QString& Text)>;

  // ProgramDir: the program's folder, with or without the trailing '/'.
  // TempName: the base name of the description and picture files.
  TGraphDisplay(QLabel& ImgGraph, QString ProgramDir, QString TempName, IGraphRenderer& Renderer,
                TReportError ReportError, QObject* Parent = nullptr);
  ~TGraphDisplay() override;

  QString DotFile() const { return ProgramDir + TempName + QStringLiteral(".dot"); }
  QString PictureFile() const { return ProgramDir + TempName + QStringLiteral(".jpg"); }
  QString PlaceholderFile() const { return ProgramDir + QStringLiteral("NoGraph.jpg"); }

  // Shows the placeholder at once, with the wait cursor, and has the renderer
  // turn DotFile() into PictureFile() without blocking the window. When it is
  // done the picture replaces the placeholder; when it fails its error is
  // reported and the placeholder stays. A newer call supersedes one still
  // running: only the newest request ever reaches the view.
  void ShowGraph();
  bool IsRendering() const { return Rendering; }
  // Drops the request still running and empties the view: what it would show
  // belongs to a graph no longer asked for.
  void Abandon();

  static QString FullScreenCaption(const QString& GraphName);
  // Gives Form the caption for GraphName and a copy of what the view shows
  // now (the graph, the placeholder or nothing).
  void PrepareFullScreen(TfmFullScreenGraph& Form, const QString& GraphName) const;
  // PrepareFullScreen, then shows Form maximised and modal.
  void OpenFullScreen(TfmFullScreenGraph& Form, const QString& GraphName) const;

 signals:
  // The request of the last ShowGraph has ended: Shown tells whether the
  // rendered graph is in view.
  void GraphFinished(bool Shown);

 private:
  void RenderDone(quint64 Request, const QString& Error);
  void ShowPicture(const QPixmap& Picture);
  void ClearPicture();
  void Fail(const QString& Text);
  void StopWaiting();

  QLabel& ImgGraph;
  QString ProgramDir;
  QString TempName;
  IGraphRenderer& Renderer;
  TReportError ReportError;
  quint64 LastRequest = 0;
  bool Rendering = false;
};

}  // namespace kviral
