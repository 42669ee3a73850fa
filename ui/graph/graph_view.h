// The graphs tab's picture: the state of the view (no graph yet, being
// built, shown, could not be drawn), the requests to the renderer and the
// private folder the picture is drawn into. Each view has a folder of its
// own under the system's temporary folder, removed with the view: two
// windows never share a file, and a read-only program folder still draws.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "model/result.h"
#include "translation/translation.h"

namespace kviral {

class FullScreenGraphWindow;
class GraphCanvas;
class GraphRenderer;
class WorkFolder;

class GraphView final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(GraphView)

 public:
  enum class State { Empty, Rendering, Shown, Failed };

  static constexpr const char* EmptyText = trNoop("Граф ещё не построен");
  static constexpr const char* RenderingText = trNoop("Граф строится…");
  static constexpr const char* FailedText = trNoop("Не удалось построить граф");

  GraphView(GraphCanvas& canvas, GraphRenderer& renderer, QObject* parent = nullptr);
  ~GraphView() override;

  // The private folder; empty when it could not be made.
  QString folder() const;
  QString pictureFile() const;

  // Shows that the graph is being built, with the wait cursor, and has the
  // renderer draw description without blocking the window. When it is done
  // the graph replaces the text; when it fails, failed is emitted and the
  // view says so. A newer call supersedes one still running: only the
  // newest request ever reaches the view.
  // fileName: the name (without extension) offered when the graph is saved.
  void showGraph(std::string description, QString fileName = {});
  // Drops the request still running and shows that there is no graph: what
  // it would show belongs to a graph no longer asked for.
  void abandon();

  State state() const { return m_state; }
  bool isRendering() const { return m_state == State::Rendering; }
  // The graph in view: its description and its picture (SVG); empty unless
  // shown.
  const std::string& description() const { return m_shownDescription; }
  const QByteArray& picture() const;
  const QString& fileName() const { return m_shownFileName; }
  // What the view says in place of a graph; empty while one is shown.
  QString message() const;

  static QString fullScreenCaption(const QString& graphName);
  // Gives window the caption for graphName and a copy of what the view
  // shows now: the graph, or the text in its place.
  void prepareFullScreen(FullScreenGraphWindow& window, const QString& graphName) const;

 signals:
  // The request of the last showGraph has ended with the graph in view.
  void shown();
  // The request of the last showGraph has ended without the graph; message
  // says why.
  void failed(const QString& message);
  // The state or the graph in view changed.
  void changed();

 private:
  void renderDone(quint64 request, const Result<void>& outcome);
  void setState(State state);
  void fail(const QString& message);

  GraphCanvas& m_canvas;
  GraphRenderer& m_renderer;
  std::unique_ptr<WorkFolder> m_folder;
  std::string m_requestedDescription;
  QString m_requestedFileName;
  std::string m_shownDescription;
  QString m_shownFileName;
  quint64 m_lastRequest = 0;
  State m_state = State::Empty;
  bool m_waitCursor = false;
};

}  // namespace kviral
