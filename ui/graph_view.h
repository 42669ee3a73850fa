// The picture side of the graphs tab: the placeholder while the renderer
// works, then the rendered graph at its natural size. The window's graph
// commands write the description to dotFile() and call showGraph.
#pragma once

#include <QObject>
#include <QString>

#include "model/result.h"

class QLabel;
class QPixmap;

namespace kviral {

class GraphRenderer;
class FullScreenGraphWindow;

class GraphView final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(GraphView)

 public:
  // programDir: the program's folder, with or without the trailing '/'.
  // tempName: the base name of the description and picture files.
  GraphView(QLabel& image, QString programDir, QString tempName, GraphRenderer& renderer,
            QObject* parent = nullptr);
  ~GraphView() override;

  QString dotFile() const { return m_programDir + m_tempName + QStringLiteral(".dot"); }
  QString pictureFile() const { return m_programDir + m_tempName + QStringLiteral(".jpg"); }
  QString placeholderFile() const { return m_programDir + QStringLiteral("NoGraph.jpg"); }

  // Shows the placeholder at once, with the wait cursor, and has the renderer
  // turn dotFile() into pictureFile() without blocking the window. When it is
  // done the picture replaces the placeholder; when it fails, failed is
  // emitted and the placeholder stays. A newer call supersedes one still
  // running: only the newest request ever reaches the view.
  void showGraph();
  bool isRendering() const { return m_rendering; }
  // Drops the request still running and empties the view: what it would show
  // belongs to a graph no longer asked for.
  void abandon();

  static QString fullScreenCaption(const QString& graphName);
  // Gives window the caption for graphName and a copy of what the view
  // shows now (the graph, the placeholder or nothing).
  void prepareFullScreen(FullScreenGraphWindow& window, const QString& graphName) const;

 signals:
  // The request of the last showGraph has ended with the graph in view.
  void shown();
  // The request of the last showGraph has ended without the graph; message
  // says why.
  void failed(const QString& message);

 private:
  void renderDone(quint64 request, const Result<void>& outcome);
  void showPicture(const QPixmap& picture);
  void clearPicture();
  void fail(const QString& message);
  void stopWaiting();

  QLabel& m_image;
  QString m_programDir;
  QString m_tempName;
  GraphRenderer& m_renderer;
  quint64 m_lastRequest = 0;
  bool m_rendering = false;
};

}  // namespace kviral
