#include "ui/window/anchored_layout.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kviral {

namespace {

int share(double part, int growth) {
  return static_cast<int>(std::lround(part * growth));
}

}  // namespace

AnchoredLayout::AnchoredLayout(QWidget& root, QSize designedSize)
    : QObject(&root), m_root(root), m_designedSize(designedSize) {
  m_root.installEventFilter(this);
}

void AnchoredLayout::anchor(QWidget& control, Anchors anchors) {
  m_entries.push_back({&control, control.geometry(), anchors});
}

QSize AnchoredLayout::growthAround(const QWidget& control) const {
  for (const QWidget* container = control.parentWidget(); container != nullptr;
       container = container->parentWidget()) {
    if (container == &m_root) {
      const QSize grown = m_root.size() - m_designedSize;
      return {std::max(grown.width(), 0), std::max(grown.height(), 0)};
    }
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& e) { return e.control == container; });
    if (found != m_entries.end()) return container->size() - found->designed.size();
  }
  return {};
}

void AnchoredLayout::place() {
  // Containers come before their controls, so each is placed before its
  // growth is read.
  for (const Entry& entry : m_entries) {
    const QSize growth = growthAround(*entry.control);
    const QRect& drawn = entry.designed;
    const int left = drawn.left() + share(entry.anchors.left, growth.width());
    const int right = drawn.right() + share(entry.anchors.right, growth.width());
    const int top = drawn.top() + share(entry.anchors.top, growth.height());
    const int bottom = drawn.bottom() + share(entry.anchors.bottom, growth.height());
    entry.control->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
  }
}

bool AnchoredLayout::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &m_root && event->type() == QEvent::Resize) place();
  return QObject::eventFilter(watched, event);
}

}  // namespace kviral
