#include "ui/dialogs/full_screen_graph_window.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ui/common/click_filter.h"

namespace kviral {

FullScreenGraphWindow::FullScreenGraphWindow(QWidget* parent)
    : QDialog(parent, Qt::Window), m_scrollBox(new QScrollArea(this)), m_image(new QLabel) {
  setObjectName(QStringLiteral("fmFullScreenGraph"));
  setModal(true);

  m_scrollBox->setObjectName(QStringLiteral("scrbxImage"));
  m_scrollBox->setWidgetResizable(false);
  m_scrollBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_scrollBox->setFrameShape(QFrame::NoFrame);

  m_image->setObjectName(QStringLiteral("imgGraph"));
  m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_image->setMargin(0);
  m_scrollBox->setWidget(m_image);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(m_scrollBox);

  auto* clicks = new ClickFilter(this);
  clicks->watch(m_image);
  clicks->watch(m_scrollBox->viewport());
  connect(clicks, &ClickFilter::clicked, this, &FullScreenGraphWindow::close);
}

void FullScreenGraphWindow::setPicture(const QPixmap& picture) {
  if (picture.isNull()) {
    m_image->clear();
    m_image->resize(0, 0);
  } else {
    m_image->setPixmap(picture);
    m_image->resize(picture.deviceIndependentSize().toSize());
  }
  m_scrollBox->horizontalScrollBar()->setValue(0);
  m_scrollBox->verticalScrollBar()->setValue(0);
}

QPixmap FullScreenGraphWindow::picture() const {
  return m_image->pixmap();
}

int FullScreenGraphWindow::showModal() {
  setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
  return exec();
}

}  // namespace kviral
