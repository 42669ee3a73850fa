// The graph in a window of its own: full screen and
// modal, with the same zoom and pan as the graphs tab. A click that is no
// drag closes it, and so does Esc; its context menu zooms and saves.
#pragma once

#include <QDialog>
#include <QString>
#include <memory>

namespace kviral {

class GraphCanvas;
class GraphPainter;

class FullScreenGraphWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FullScreenGraphWindow)

 public:
  explicit FullScreenGraphWindow(QWidget* parent = nullptr);

  // Shows the graph fitted to the screen; the window shares it. No graph
  // shows message instead.
  void setDrawing(std::shared_ptr<const GraphPainter> drawing, const QString& message = {});
  std::shared_ptr<const GraphPainter> drawing() const;
  GraphCanvas& canvas() const { return *m_canvas; }

  // Opens the window full screen and modal; returns when it has been closed.
  int showModal();

 signals:
  // "Сохранить рисунок..." was chosen in the context menu.
  void savePictureRequested();

 private:
  GraphCanvas* m_canvas;  // scrbxImage, its picture imgGraph
};

}  // namespace kviral
