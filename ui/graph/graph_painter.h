// Paints a laid-out graph with QPainter: on the graphs tab, in the
// full-screen window and into exported pictures alike. Only what lies in
// the exposed rectangle is painted, found through a grid index, and the
// detail follows the scale: labels and arrowheads appear once they are
// large enough to read, so a graph of tens of thousands of edges repaints
// within a frame. Scene coordinates are the drawing's points. On screen the
// edges are antialiased lines a pixel wide from the painter's own
// rasteriser, and a dense graph seen whole comes from an overview picture
// made on its first paint and kept: one painter paints on one thread.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <memory>
#include <vector>

#include "graphs/graph_drawing.h"

class QPainter;
class QPalette;

namespace kviral {

struct GraphColours {
  QColor background;
  QColor state;    // outlines and state names
  QColor initial;  // the outline of the initial state
  QColor edge;
  QColor label;     // edge labels and Moore marks
  QColor selected;  // the selected state's outline and fill
  QColor found;     // the state a search found
  QColor run;       // the state a simulated run is in and the edge it took

  // From the palette, so that a dark theme works; the colours the palette
  // has no role for keep their hue and read against its base.
  static GraphColours fromPalette(const QPalette& palette);
  // Black on white, for exported pictures.
  static GraphColours forPrint();

  // The fill of a state marked in mark: as strong as alpha, or fainter
  // where the state's name (and its Moore mark) would not read on it.
  QColor markFill(const QColor& mark, int alpha) const;
};

// What a paint marks besides the graph: indices of model.states and
// model.edges, -1 for none.
struct GraphMarks {
  int selected = -1;
  int found = -1;
  int current = -1;   // the state a run is in
  int lastEdge = -1;  // the edge the run took last
};

class GraphPainter {
 public:
  explicit GraphPainter(std::shared_ptr<const GraphDrawing> drawing);
  ~GraphPainter();
  GraphPainter(const GraphPainter&) = delete;
  GraphPainter& operator=(const GraphPainter&) = delete;

  const GraphDrawing& drawing() const { return *m_drawing; }
  std::shared_ptr<const GraphDrawing> shared() const { return m_drawing; }
  QRectF bounds() const;

  // ByScale leaves out what is too small or too dense to read and may draw
  // the edges as pixels; Full draws everything as vectors, for export.
  enum class Detail { ByScale, Full };

  // Paints what lies in exposed (scene coordinates) at scale device
  // pixels per point.
  void paint(QPainter& painter, const QRectF& exposed, double scale, const GraphColours& colours,
             const GraphMarks& marks = {}, Detail detail = Detail::ByScale) const;

  // What a run's marks cover: the state's shape and the edge's path, so that
  // a step repaints only there. Empty for -1.
  QRectF runMarkBox(int state, int edge) const;

  // The state (index of model.states) whose shape holds point; -1 if none.
  int stateAt(QPointF point) const;
  // The edge (index of model.edges) passing within tolerance points of
  // point, the nearest; -1 if none.
  int edgeAt(QPointF point, double tolerance) const;

 private:
  struct Index;
  void drawOverview(QPainter& painter, const QRectF& exposed, double scale,
                    const GraphColours& colours, double resolution) const;
  std::shared_ptr<const GraphDrawing> m_drawing;
  std::unique_ptr<Index> m_index;
};

}  // namespace kviral
