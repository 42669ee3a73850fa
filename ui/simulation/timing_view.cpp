#include "ui/simulation/timing_view.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>

#include "ui/common/qt_string.h"
#include "ui/common/readable_colour.h"

namespace kviral {

namespace {

using G = TimingGeometry;

// Where the scrolled columns begin; the labels keep the space before it.
constexpr int LabelsRight = G::Margin + G::LabelWidth;

QPolygon polygonOf(const std::vector<TimingPoint>& points) {
  QPolygon polygon;
  polygon.reserve(static_cast<int>(points.size()));
  for (const TimingPoint& point : points) polygon << QPoint(point.x, point.y);
  return polygon;
}

}  // namespace

TimingView::TimingView(QWidget* parent) : QAbstractScrollArea(parent) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setMouseTracking(true);
  setRun(AutomatonKind::Mealy, {});
}

void TimingView::setRun(AutomatonKind kind, WordRun run) {
  m_kind = kind;
  m_run = std::move(run);
  setStepsShown(0);
  updateGeometry();
}

void TimingView::setStepsShown(std::size_t steps) {
  m_stepsShown = std::min(steps, m_run.steps.size());
  // Copying the columns of a run is cheap next to painting one of them.
  m_diagram = TimingDiagram(m_kind, m_run, m_stepsShown);
  updateScrollBars();
  showNewest();
  viewport()->update();
}

QSize TimingView::diagramSize() const {
  return {m_diagram.width(), m_diagram.height()};
}

// A dozen steps in view, and the whole height with room for the scroll bar.
QSize TimingView::sizeHint() const {
  const int frame = 2 * frameWidth();
  return {TimingDiagram::columnLeft(12) + frame,
          m_diagram.height() + frame + horizontalScrollBar()->sizeHint().height()};
}

QSize TimingView::minimumSizeHint() const {
  return {TimingDiagram::columnLeft(2), sizeHint().height()};
}

void TimingView::updateScrollBars() {
  const QSize view = viewport()->size();
  horizontalScrollBar()->setRange(0, std::max(0, m_diagram.width() - view.width()));
  horizontalScrollBar()->setPageStep(std::max(1, view.width() - LabelsRight));
  horizontalScrollBar()->setSingleStep(G::ColumnWidth);
  verticalScrollBar()->setRange(0, std::max(0, m_diagram.height() - view.height()));
  verticalScrollBar()->setPageStep(view.height());
}

void TimingView::showNewest() {
  if (m_diagram.columnCount() == 0) return;
  const std::size_t newest = m_diagram.columnCount() - 1;
  const int left = TimingDiagram::columnLeft(newest) - LabelsRight;
  const int right = TimingDiagram::columnLeft(newest + 1) + G::Margin - viewport()->width();
  QScrollBar* bar = horizontalScrollBar();
  if (bar->value() > left) {
    bar->setValue(left);
  } else if (bar->value() < right) {
    bar->setValue(right);
  }
}

std::optional<std::size_t> TimingView::columnAt(int x) const {
  if (x < LabelsRight) return std::nullopt;
  const int offset = x + horizontalScrollBar()->value() - TimingDiagram::columnLeft(0);
  const auto column = static_cast<std::size_t>(offset / G::ColumnWidth);
  if (offset < 0 || column >= m_diagram.columnCount()) return std::nullopt;
  return column;
}

void TimingView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  updateScrollBars();
}

void TimingView::scrollContentsBy(int, int) {
  viewport()->update();
}

bool TimingView::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  if (const std::optional<std::size_t> column = columnAt(help->pos().x())) {
    QToolTip::showText(help->globalPos(), toQString(m_diagram.note(*column)), viewport());
  } else {
    QToolTip::hideText();
    event->ignore();
  }
  return true;
}

void TimingView::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  const QRect exposed = event->rect();
  const QPalette& colours = palette();
  const QColor text = colours.color(QPalette::Text);
  painter.fillRect(exposed, colours.color(QPalette::Base));
  QFont font = painter.font();
  font.setPixelSize(G::FontPixels);
  painter.setFont(font);
  const int dx = horizontalScrollBar()->value();
  const int dy = verticalScrollBar()->value();
  const int height = m_diagram.height();

  painter.save();
  painter.setClipRect(exposed.intersected(QRect(LabelsRight, 0, viewport()->width(), height - dy)));
  painter.translate(-dx, -dy);
  const auto [first, last] = m_diagram.columnsIn(exposed.left() + dx, exposed.right() + 1 + dx);
  if (last == m_diagram.columnCount() && last > 0) {
    const QRect current(TimingDiagram::columnLeft(last - 1), G::Margin, G::ColumnWidth,
                        height - 2 * G::Margin);
    painter.fillRect(current, tintBehind(colours.color(QPalette::Highlight),
                                         colours.color(QPalette::Base), text, 70));
  }
  const QColor shade =
      tintBehind(colours.color(QPalette::Mid), colours.color(QPalette::Base), text, 120);
  for (std::size_t column = first; column < last; ++column) {
    const int left = TimingDiagram::columnLeft(column);
    painter.setPen(text);
    painter.drawText(QRect(left, G::Margin, G::ColumnWidth, G::HeaderHeight), Qt::AlignCenter,
                     QString::number(m_diagram.columns()[column].step));
    for (TimingRow row : TimingRows) {
      const TimingBus bus = m_diagram.bus(row, column);
      if (m_diagram.undefined(row, column)) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawPolygon(polygonOf(bus.area));
      }
      const bool stays = row == TimingRow::State && !m_diagram.columns()[column].nextDefined;
      painter.setPen(QPen(text, 1, stays ? Qt::DashLine : Qt::SolidLine));
      painter.drawPolyline(polygonOf(bus.upper));
      painter.drawPolyline(polygonOf(bus.lower));
      painter.drawText(QRect(left, TimingDiagram::rowTop(row), G::ColumnWidth, G::RowHeight),
                       Qt::AlignCenter, toQString(m_diagram.text(row, column)));
    }
  }
  painter.restore();

  if (exposed.left() >= LabelsRight) return;
  painter.translate(0, -dy);
  painter.setPen(text);
  const auto labelAt = [&](int top, int rowHeight, const std::string& label) {
    painter.drawText(QRect(G::Margin, top, G::LabelWidth, rowHeight),
                     Qt::AlignLeft | Qt::AlignVCenter, toQString(label));
  };
  labelAt(G::Margin, G::HeaderHeight, TimingDiagram::stepLabel());
  for (TimingRow row : TimingRows)
    labelAt(TimingDiagram::rowTop(row), G::RowHeight, TimingDiagram::label(row));
}

}  // namespace kviral
