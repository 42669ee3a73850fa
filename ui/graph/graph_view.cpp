#include "ui/graph/graph_view.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <utility>

#include "graphs/renderer.h"
#include "graphs/work_folder.h"
#include "ui/common/qt_translation.h"
#include "ui/graph/full_screen_graph_window.h"
#include "ui/graph/graph_canvas.h"

namespace kviral {

namespace {

const char* const PictureName = "graph.svg";

}  // namespace

GraphView::GraphView(GraphCanvas& canvas, GraphRenderer& renderer, QObject* parent)
    : QObject(parent),
      m_canvas(canvas),
      m_renderer(renderer),
      m_folder(std::make_unique<WorkFolder>(QStringLiteral("kviral"))) {
  setState(State::Empty);
}

GraphView::~GraphView() {
  if (m_waitCursor) QApplication::restoreOverrideCursor();
}

QString GraphView::folder() const {
  return m_folder->isValid() ? m_folder->path() : QString();
}

QString GraphView::pictureFile() const {
  return m_folder->isValid() ? m_folder->filePath(QLatin1String(PictureName)) : QString();
}

const QByteArray& GraphView::picture() const {
  return m_canvas.picture();
}

QString GraphView::message() const {
  return m_canvas.message();
}

void GraphView::showGraph(std::string description, QString fileName) {
  const quint64 request = ++m_lastRequest;
  if (!m_folder->isValid()) {
    fail(qtr("Не удалось создать временную папку для графа: %1").arg(m_folder->errorString()));
    return;
  }
  m_requestedDescription = description;
  m_requestedFileName = std::move(fileName);
  setState(State::Rendering);
  RenderRequest rendering = renderRequest(
      std::move(description), QFile::encodeName(pictureFile()).toStdString(), FileFormat::Svg);
  rendering.privateTarget = true;
  // The renderer may outlive this object.
  m_renderer.render(std::move(rendering),
                    [self = QPointer<GraphView>(this), request](const Result<void>& outcome) {
                      if (self) self->renderDone(request, outcome);
                    });
}

void GraphView::abandon() {
  ++m_lastRequest;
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
  QFile file(pictureFile());
  const QByteArray svg = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  if (svg.isEmpty() || !m_canvas.setPicture(svg)) {
    const QString reason =
        file.error() != QFileDevice::NoError ? file.errorString() : qtr("не SVG");
    fail(qtr("Не удалось загрузить рисунок \"%1\": %2")
             .arg(QDir::toNativeSeparators(pictureFile()), reason));
    return;
  }
  m_shownDescription = std::move(m_requestedDescription);
  m_shownFileName = std::move(m_requestedFileName);
  setState(State::Shown);
  emit shown();
}

void GraphView::setState(State state) {
  m_state = state;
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
  window.setPicture(m_state == State::Shown ? picture() : QByteArray(), message());
}

}  // namespace kviral
