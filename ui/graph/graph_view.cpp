/*
 * Runs the graph view through its four states and hands the renderer's result to the canvas.
 * showGraph keeps the model, description and file name, starts an asynchronous layout-only render
 * into the private folder and enters Rendering. renderDone is reached through a callback guarded
 * by a QPointer and a request counter; it reads the layout file, builds a GraphPainter, gives it
 * to the canvas, and only then enters Shown. setState alone sets the canvas text, clears the shown
 * description and name, and pairs the application's override cursor with m_waitCursor. Every
 * failure goes through fail, which leaves Rendering before emitting failed.
 */
#include "ui/graph/graph_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <utility>

#include "graphs/graph_drawing.h"
#include "graphs/renderer.h"
#include "graphs/work_folder.h"
#include "ui/common/qt_translation.h"
#include "ui/graph/full_screen_graph_window.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_painter.h"

namespace kviral {

namespace {

// Messages below warning are off by default, so the timing lines in renderDone appear only when
// logging rules enable debug for this category.
Q_LOGGING_CATEGORY(graphLog, "kviral.graph", QtWarningMsg)

const char* const LayoutName = "graph.json";

}  // namespace

GraphView::GraphView(GraphCanvas& canvas, GraphRenderer& renderer, QObject* parent)
    : QObject(parent),
      m_canvas(canvas),
      m_renderer(renderer),
      m_folder(std::make_unique<WorkFolder>(QStringLiteral("kviral"))) {
  // Puts the empty text on the canvas and emits changed; m_waitCursor is still false, so no cursor
  // is restored.
  setState(State::Empty);
}

GraphView::~GraphView() {
  // Restores only a cursor this view set, so a view destroyed while rendering does not leave the
  // wait cursor behind.
  if (m_waitCursor) QApplication::restoreOverrideCursor();
}

QString GraphView::folder() const {
  return m_folder->isValid() ? m_folder->path() : QString();
}

QString GraphView::layoutFile() const {
  return m_folder->isValid() ? m_folder->filePath(QLatin1String(LayoutName)) : QString();
}

std::shared_ptr<const GraphPainter> GraphView::drawing() const {
  // Callers get null in every state but Shown, whatever the canvas still holds.
  return m_state == State::Shown ? m_canvas.drawing() : nullptr;
}

QString GraphView::message() const {
  return m_canvas.message();
}

void GraphView::showGraph(GraphModel model, std::string description, QString fileName) {
  // The counter moves before the folder check, so even a call that fails at once supersedes a
  // render in flight: that render's report then fails the comparison in renderDone.
  const quint64 request = ++m_lastRequest;
  if (!m_folder->isValid()) {
    fail(qtr("Не удалось создать временную папку для графа: %1").arg(m_folder->errorString()));
    return;
  }
  // Restarted for each request; renderDone reads it once for the layout time and once for the
  // drawing time.
  m_clock.start();
  // layoutText and sizeOf read model here, before it is moved into m_requestedModel below.
  RenderRequest rendering{layoutText(model), QFile::encodeName(layoutFile()).toStdString(),
                          FileFormat::Svg, layoutOptions(sizeOf(model))};
  rendering.privateTarget = true;
  rendering.layoutOnly = true;
  // Kept until readDrawing moves it into the drawing; a newer call overwrites it, in step with
  // only the newest request being read.
  m_requestedModel = std::move(model);
  m_requestedDescription = std::move(description);
  m_requestedFileName = std::move(fileName);
  setState(State::Rendering);
  // The renderer may outlive this object.
  m_renderer.render(std::move(rendering),
                    [self = QPointer<GraphView>(this), request](const Result<void>& outcome) {
                      // The QPointer is null once the view is destroyed, so a late report is
                      // dropped.
                      if (self) self->renderDone(request, outcome);
                    });
}

void GraphView::abandon() {
  ++m_lastRequest;
  // A report arriving after the cancel already fails the request comparison because of the
  // increment above.
  if (m_state == State::Rendering) m_renderer.cancel();
  setState(State::Empty);
}

void GraphView::renderDone(quint64 request, const Result<void>& outcome) {
  // A newer request owns the view; the renderer normally never reports a
  // superseded one, this guards against one that does.
  if (request != m_lastRequest || m_state != State::Rendering) return;
  if (!outcome) {
    fail(QString::fromStdString(outcome.error().message));
    return;
  }
  const qint64 laidOut = m_clock.elapsed();
  Result<std::shared_ptr<const GraphPainter>> drawing = readDrawing();
  if (!drawing) {
    fail(qtr("Не удалось прочитать расположение графа \"%1\": %2")
             .arg(QDir::toNativeSeparators(layoutFile()),
                  QString::fromStdString(drawing.error().message)));
    return;
  }
  // Read before the move into the canvas, which leaves drawing holding a null pointer.
  const GraphSize size = sizeOf((*drawing)->drawing().model);
  m_canvas.setDrawing(std::move(*drawing));
  const qint64 built = m_clock.elapsed();
  qCDebug(graphLog, "graph of %d states, %d edges: layout %lld ms, drawing %lld ms", size.nodes,
          size.edges, laidOut, built - laidOut);
  // Single-shot: logs only the next paint. For example, drawing built at 120 ms and painted at 150
  // ms logs 30 ms and 150 ms; if a newer request has started by then, nothing is logged.
  connect(
      &m_canvas, &GraphCanvas::painted, this,
      [this, request, built] {
        if (request == m_lastRequest)
          qCDebug(graphLog, "first paint %lld ms after the drawing, %lld ms after the request",
                  m_clock.elapsed() - built, m_clock.elapsed());
      },
      Qt::SingleShotConnection);
  // Moved in before setState(Shown), the one state that does not clear these fields.
  m_shownDescription = std::move(m_requestedDescription);
  m_shownFileName = std::move(m_requestedFileName);
  setState(State::Shown);
  emit shown();
}

Result<std::shared_ptr<const GraphPainter>> GraphView::readDrawing() {
  QFile file(layoutFile());
  if (!file.open(QIODevice::ReadOnly)) return Error{file.errorString().toStdString(), {}};
  const QByteArray json = file.readAll();
  file.close();
  // Removed only after a successful read; if opening fails the file is left as it is.
  file.remove();  // the layout is in memory now: the folder keeps no copy
  Result<GraphDrawing> drawing = readLayout(
      std::string_view(json.constData(), std::size_t(json.size())), std::move(m_requestedModel));
  if (!drawing) return drawing.error();
  return std::make_shared<const GraphPainter>(
      std::make_shared<const GraphDrawing>(std::move(*drawing)));
}

void GraphView::setState(State state) {
  m_state = state;
  // Clearing in every other state keeps description() and fileName() empty unless a graph is
  // shown.
  if (state != State::Shown) {
    m_shownDescription.clear();
    m_shownFileName.clear();
  }
  switch (state) {
    case State::Empty:
      m_canvas.setMessage(qtr(EmptyText));
      break;
    case State::Rendering:
      m_canvas.setMessage(qtr(RenderingText));
      break;
    case State::Failed:
      m_canvas.setMessage(qtr(FailedText));
      break;
    case State::Shown:
      break;  // the caller has put the graph in
  }
  const bool waiting = state == State::Rendering;
  // Override cursors stack, so this sets one only if none is set yet. A second showGraph during
  // Rendering finds m_waitCursor true and pushes nothing, leaving one restore for one set.
  if (waiting && !m_waitCursor) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (!waiting && m_waitCursor) QApplication::restoreOverrideCursor();
  m_waitCursor = waiting;
  emit changed();
}

void GraphView::fail(const QString& message) {
  // The cursor goes back first: the report may be a modal box.
  setState(State::Failed);
  emit failed(message);
}

QString GraphView::fullScreenCaption(const QString& graphName) {
  return qtr("Граф - ") + graphName + qtr(" (полный экран)");
}

void GraphView::prepareFullScreen(FullScreenGraphWindow& window, const QString& graphName) const {
  window.setWindowTitle(fullScreenCaption(graphName));
  // drawing() is null unless shown and message() is empty while shown, so the window receives one
  // or the other.
  window.setDrawing(drawing(), message());
}

}  // namespace kviral
