// The graph in a window of its own: full screen and
// modal, with the same zoom and pan as the graphs tab. A click that is no
// drag closes it, and so does Esc; its context menu zooms and saves.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>

namespace kviral {

class GraphCanvas;

class FullScreenGraphWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FullScreenGraphWindow)

 public:
  explicit FullScreenGraphWindow(QWidget* parent = nullptr);

  // Shows the SVG picture fitted to the screen; the window keeps its own
  // copy. An empty picture shows message instead.
  void setPicture(const QByteArray& svg, const QString& message = {});
  const QByteArray& picture() const;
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
