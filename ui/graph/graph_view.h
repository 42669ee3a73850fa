// The graphs tab's graph: the state of the view (no graph yet, being laid
// out, shown, could not be drawn), the layout requests to the renderer and
// the private folder the layout is written into. Each view has a folder of
// its own under the system's temporary folder, removed with the view: two
// windows never share a file, and a read-only program folder still draws.
// With QT_LOGGING_RULES="kviral.graph.debug=true" it logs, for each graph,
// the layout's time, the drawing's and the time to its first paint.
#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <memory>
#include <string>

#include "graphs/graph_model.h"
#include "model/result.h"
#include "translation/translation.h"

namespace kviral {

class FullScreenGraphWindow;
class GraphCanvas;
class GraphPainter;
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
  QString layoutFile() const;

  // Shows that the graph is being built, with the wait cursor, and has the
  // renderer lay model out without blocking the window. When it is done
  // the graph replaces the text; when it fails, failed is emitted and the
  // view says so. A newer call supersedes one still running: only the
  // newest request ever reaches the view.
  // description: the automaton's DOT text, kept with the graph for saving.
  // fileName: the name (without extension) offered when the graph is saved.
  void showGraph(GraphModel model, std::string description, QString fileName = {});
  // Drops the request still running and shows that there is no graph: what
  // it would show belongs to a graph no longer asked for.
  void abandon();

  State state() const { return m_state; }
  bool isRendering() const { return m_state == State::Rendering; }
  // The graph in view: its description and its drawing; empty unless shown.
  const std::string& description() const { return m_shownDescription; }
  std::shared_ptr<const GraphPainter> drawing() const;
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
  Result<std::shared_ptr<const GraphPainter>> readDrawing();
  void setState(State state);
  void fail(const QString& message);

  GraphCanvas& m_canvas;
  GraphRenderer& m_renderer;
  std::unique_ptr<WorkFolder> m_folder;
  GraphModel m_requestedModel;
  std::string m_requestedDescription;
  QString m_requestedFileName;
  std::string m_shownDescription;
  QString m_shownFileName;
  quint64 m_lastRequest = 0;
  State m_state = State::Empty;
  bool m_waitCursor = false;
  QElapsedTimer m_clock;  // since the request in progress
};

}  // namespace kviral
