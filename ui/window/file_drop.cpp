#include "ui/window/file_drop.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace kviral {

FileDrop::FileDrop(QWidget& window) : QObject(&window), m_window(window) {
  m_window.setAcceptDrops(true);
  m_window.installEventFilter(this);
}

QStringList FileDrop::localFiles(const QMimeData& data) {
  QStringList paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) return {};
    paths << url.toLocalFile();
  }
  return paths;
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &m_window) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (const QMimeData* data = drag->mimeData(); data != nullptr && !localFiles(*data).isEmpty())
        drag->acceptProposedAction();
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths =
          drop->mimeData() != nullptr ? localFiles(*drop->mimeData()) : QStringList();
      if (paths.isEmpty()) return true;
      drop->acceptProposedAction();
      // After the drop has ended: the files are loaded, with a box to
      // answer, while the program that dragged them is not kept waiting.
      QMetaObject::invokeMethod(
          this, [this, paths] { emit dropped(paths); }, Qt::QueuedConnection);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

}  // namespace kviral
