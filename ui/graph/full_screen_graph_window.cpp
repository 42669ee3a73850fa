#include "ui/graph/full_screen_graph_window.h"

#include <QAction>
#include <QScreen>
#include <QVBoxLayout>

#include "ui/common/qt_translation.h"
#include "ui/graph/graph_canvas.h"

namespace kviral {

FullScreenGraphWindow::FullScreenGraphWindow(QWidget* parent)
    : QDialog(parent, Qt::Window), m_canvas(new GraphCanvas(this)) {
  setObjectName(QStringLiteral("fmFullScreenGraph"));
  setModal(true);

  m_canvas->setObjectName(QStringLiteral("scrbxImage"));
  m_canvas->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_canvas);
  connect(m_canvas, &GraphCanvas::clicked, this, &FullScreenGraphWindow::close);
  connect(m_canvas, &GraphCanvas::stateClicked, this, &FullScreenGraphWindow::close);

  // The context menu: the canvas's own keys, saving and closing.
  const auto addItem = [this](const char* name, const QString& text, const QString& keys,
                              auto slot) {
    auto* action =
        new QAction(text + (keys.isEmpty() ? QString() : QLatin1Char('\t') + keys), m_canvas);
    action->setObjectName(QLatin1String(name));
    connect(action, &QAction::triggered, this, slot);
    m_canvas->addAction(action);
    return action;
  };
  addItem("miZoomIn", qtr("Увеличить"), QStringLiteral("+"), [this] { m_canvas->zoomIn(); });
  addItem("miZoomOut", qtr("Уменьшить"), QStringLiteral("-"), [this] { m_canvas->zoomOut(); });
  addItem("miZoomFit", qtr("По размеру окна"), QStringLiteral("0"),
          [this] { m_canvas->fitToView(); });
  addItem("miZoom100", QStringLiteral("100 %"), QStringLiteral("1"),
          [this] { m_canvas->showActualSize(); });
  auto* separator = new QAction(m_canvas);
  separator->setSeparator(true);
  m_canvas->addAction(separator);
  addItem("miSaveGraphPicture", qtr("Сохранить рисунок..."), QString(),
          [this] { emit savePictureRequested(); });
  addItem("miCloseFullScreen", qtr("Закрыть"), QStringLiteral("Esc"), [this] { close(); });
  m_canvas->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void FullScreenGraphWindow::setDrawing(std::shared_ptr<const GraphPainter> drawing,
                                       const QString& message) {
  if (drawing)
    m_canvas->setDrawing(std::move(drawing));
  else
    m_canvas->setMessage(message);
  if (auto* save = m_canvas->findChild<QAction*>(QStringLiteral("miSaveGraphPicture")))
    save->setEnabled(m_canvas->hasDrawing());
}

std::shared_ptr<const GraphPainter> FullScreenGraphWindow::drawing() const {
  return m_canvas->drawing();
}

int FullScreenGraphWindow::showModal() {
  // The whole screen of the window it belongs to, also where no window
  // manager acts on the full-screen state.
  const QWidget* owner = parentWidget() != nullptr ? parentWidget()->window() : this;
  if (const QScreen* shownOn = owner->screen()) setGeometry(shownOn->geometry());
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
  // Fitted to the screen, not to the size it had before it was shown.
  QMetaObject::invokeMethod(m_canvas, &GraphCanvas::fitToView, Qt::QueuedConnection);
  m_canvas->setFocus();
  return exec();
}

}  // namespace kviral
