// A Karnaugh map drawn in the window: the grid with its Gray-coded labels,
// the value of every cell and each chosen product outlined in a colour of
// its own, the same groups the reports outline (report/karnaugh_map.h).
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <optional>

#include "report/karnaugh_map.h"

namespace kviral {

class KarnaughView final : public QWidget {
  Q_OBJECT

 public:
  explicit KarnaughView(QWidget* parent = nullptr);

  // Nothing clears the view, showing absent (why there is no map) instead.
  void setPicture(std::optional<MapPicture> picture, const QString& absent = {});
  const QString& absentText() const { return m_absent; }
  const std::optional<MapPicture>& picture() const { return m_picture; }

  // The colour group is outlined in: the reports' colour, made lighter or
  // darker where it would not stand out on the palette's base
  // (ui/common/readable_colour.h).
  QColor groupColour(std::size_t group) const;
  // Where a rectangle of a group is outlined, in the widget.
  QRectF outline(std::size_t group, const MapRectangle& rectangle) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int cellSide() const;
  // The top left corner of the grid: room for the row labels on its left
  // and the column labels above.
  QPointF origin() const;
  int legendHeight() const;
  // The whole picture with cells of side pixels.
  QSize sizeFor(int side) const;

  std::optional<MapPicture> m_picture;
  QString m_absent;
};

}  // namespace kviral
