#include "ui/dialogs/full_screen_graph.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/dialogs/click_filter.h"

namespace kviral {

TfmFullScreenGraph::TfmFullScreenGraph(QWidget* Parent)
    : QDialog(Parent, Qt::Window), scrbxImage(new QScrollArea(this)), imgGraph(new QLabel) {
  setObjectName(QStringLiteral("fmFullScreenGraph"));
  setModal(true);

  scrbxImage->setObjectName(QStringLiteral("scrbxImage"));
  scrbxImage->setWidgetResizable(false);
  scrbxImage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scrbxImage->setFrameShape(QFrame::NoFrame);

  imgGraph->setObjectName(QStringLiteral("imgGraph"));
  imgGraph->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  imgGraph->setMargin(0);
  scrbxImage->setWidget(imgGraph);

  auto* Layout = new QVBoxLayout(this);
  Layout->setContentsMargins(0, 0, 0, 0);
  Layout->addWidget(scrbxImage);

  auto* Clicks = new TClickFilter(this);
  Clicks->Watch(imgGraph);
  Clicks->Watch(scrbxImage->viewport());
  connect(Clicks, &TClickFilter::Clicked, this, &TfmFullScreenGraph::scrbxImageClick);
}

void TfmFullScreenGraph::SetPicture(const QPixmap& Picture) {
  if (Picture.isNull()) {
    imgGraph->clear();
    imgGraph->resize(0, 0);
  } else {
    imgGraph->setPixmap(Picture);
    imgGraph->resize(Picture.deviceIndependentSize().toSize());
  }
  scrbxImage->horizontalScrollBar()->setValue(0);
  scrbxImage->verticalScrollBar()->setValue(0);
}

QPixmap TfmFullScreenGraph::Picture() const {
  return imgGraph->pixmap();
}

int TfmFullScreenGraph::ShowModal() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  return exec();
}

void TfmFullScreenGraph::scrbxImageClick() {
  close();
}

}  // namespace kviral
