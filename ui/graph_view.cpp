#include "ui/graph_view.h"

#include <QApplication>
#include <QDir>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <utility>

#include "graphs/renderer.h"
#include "ui/dialogs/full_screen_graph_window.h"

namespace kviral {

namespace {

QString withTrailingSeparator(QString dir) {
  if (!dir.isEmpty() && !dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
  return dir;
}

// The reader's own reason is kept: it tells a missing file from a damaged one.
Result<QPixmap> loadPicture(const QString& path) {
  QImageReader reader(path);
  const QImage image = reader.read();
  if (image.isNull()) {
    const QString message = QStringLiteral("Не удалось загрузить рисунок \"%1\": %2")
                                .arg(QDir::toNativeSeparators(path), reader.errorString());
    return Error{message.toStdString(), reader.errorString().toStdString()};
  }
  return QPixmap::fromImage(image);
}

}  // namespace

GraphView::GraphView(QLabel& image, QString programDir, QString tempName, GraphRenderer& renderer,
                     QObject* parent)
    : QObject(parent),
      m_image(image),
      m_programDir(withTrailingSeparator(std::move(programDir))),
      m_tempName(std::move(tempName)),
      m_renderer(renderer) {}

GraphView::~GraphView() {
  stopWaiting();
}

void GraphView::showGraph() {
  const quint64 request = ++m_lastRequest;
  if (!m_rendering) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_rendering = true;
  }

  const Result<QPixmap> placeholder = loadPicture(placeholderFile());
  if (!placeholder) {
    // Whatever the view showed belongs to an earlier graph: not left in view.
    clearPicture();
    fail(QString::fromStdString(placeholder.error().message));
    return;
  }
  showPicture(*placeholder);

  // The renderer may outlive this object.
  m_renderer.render(dotFile(), pictureFile(),
                    [self = QPointer<GraphView>(this), request](const Result<void>& outcome) {
                      if (self) self->renderDone(request, outcome);
                    });
}

void GraphView::abandon() {
  ++m_lastRequest;
  clearPicture();
  stopWaiting();
}

void GraphView::renderDone(quint64 request, const Result<void>& outcome) {
  // A newer request owns the view; the renderer normally never reports a
  // superseded one, this guards against one that does.
  if (request != m_lastRequest || !m_rendering) return;
  if (!outcome) {
    fail(QString::fromStdString(outcome.error().message));
    return;
  }
  const Result<QPixmap> graph = loadPicture(pictureFile());
  if (!graph) {
    fail(QString::fromStdString(graph.error().message));
    return;
  }
  showPicture(*graph);
  stopWaiting();
  emit shown();
}

void GraphView::showPicture(const QPixmap& picture) {
  m_image.setPixmap(picture);
  // Not adjustSize: that caps a window's size, and a graph is never scaled.
  m_image.resize(m_image.sizeHint());
}

void GraphView::clearPicture() {
  m_image.clear();
  m_image.resize(m_image.sizeHint());
}

void GraphView::fail(const QString& message) {
  // The cursor goes back first: the report may be a modal box.
  stopWaiting();
  emit failed(message);
}

void GraphView::stopWaiting() {
  if (!m_rendering) return;
  m_rendering = false;
  QApplication::restoreOverrideCursor();
}

QString GraphView::fullScreenCaption(const QString& graphName) {
  return QStringLiteral("Граф - ") + graphName + QStringLiteral(" (полный экран)");
}

void GraphView::prepareFullScreen(FullScreenGraphWindow& window, const QString& graphName) const {
  window.setWindowTitle(fullScreenCaption(graphName));
  window.setPicture(m_image.pixmap());
}

}  // namespace kviral
