// The graph picture in a window of its own, maximised and modal; a click
// anywhere in it closes it.
#pragma once

#include <QDialog>
#include <QPixmap>

class QLabel;
class QScrollArea;

namespace kviral {

class TfmFullScreenGraph final : public QDialog {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(TfmFullScreenGraph)

 public:
  explicit TfmFullScreenGraph(QWidget* Parent = nullptr);

  // Shows Picture at its natural size in the top-left corner; a null picture
  // leaves the window empty. The window keeps its own copy.
  void SetPicture(const QPixmap& Picture);
  QPixmap Picture() const;

  // Opens the window maximised and modal; returns when it has been closed.
  int ShowModal();

 public slots:
  void scrbxImageClick();

 private:
  QScrollArea* scrbxImage;
  QLabel* imgGraph;
};

}  // namespace kviral
