// The graph picture in a window of its own, fmFullScreenGraph: maximised and
// modal; a click anywhere in it closes it.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QScrollArea;

namespace kviral {

class FullScreenGraphWindow final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(FullScreenGraphWindow)

 public:
  explicit FullScreenGraphWindow(QWidget* parent = nullptr);

  // Shows picture at its natural size in the top-left corner; a null picture
  // leaves the window empty. The window keeps its own copy.
  void setPicture(const QPixmap& picture);
  QPixmap picture() const;

  // Opens the window maximised and modal; returns when it has been closed.
  int showModal();

 private:
  QScrollArea* m_scrollBox;  // scrbxImage
  QLabel* m_image;           // imgGraph
};

}  // namespace kviral
