// Growing a form drawn with absolute places: each control's edges follow
// the growth of its container by a share given per edge, as anchors do. At
// the designed size every control is exactly where it was drawn; beyond it
// the controls that hold data grow and the others move with them.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace kviral {

// The share of its container's growth by which each edge moves: 0 keeps the
// edge where it was drawn, 1 moves it as far as the container's far edge.
struct Anchors {
  double left = 0;
  double right = 0;
  double top = 0;
  double bottom = 0;
};

// Kept at the top left, at the designed size.
inline constexpr Anchors KeepPlace{};
// Both edges with the container's far edges: grows as the container does.
inline constexpr Anchors GrowBoth{0, 1, 0, 1};

class AnchoredLayout final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(AnchoredLayout)

 public:
  // root: the widget the window sizes, drawn at designedSize. The layout
  // never places anything smaller than drawn.
  AnchoredLayout(QWidget& root, QSize designedSize);

  // Anchors a control at its geometry now. Its container is the nearest
  // anchored ancestor (or root), whose growth it follows; controls between
  // the two (a page of a tab box) grow as that ancestor does. Anchor
  // containers before what lies in them.
  void anchor(QWidget& control, Anchors anchors);

  // Places every anchored control for the size root has now.
  void place();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Entry {
    QWidget* control;
    QRect designed;
    Anchors anchors;
  };

  // How much the container of control has grown beyond its drawn size.
  QSize growthAround(const QWidget& control) const;

  QWidget& m_root;
  QSize m_designedSize;
  std::vector<Entry> m_entries;
};

}  // namespace kviral
