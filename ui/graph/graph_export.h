// The graph in view written as a picture from the same drawing: SVG and
// PDF as vectors, PNG and JPEG at a chosen resolution, TikZ for LaTeX.
#pragma once

#include <QByteArray>

#include "files/file_formats.h"
#include "graphs/graph_drawing.h"
#include "model/result.h"

namespace kviral {

inline constexpr int DefaultExportDpi = 300;
// The blank kept around the graph, in points.
inline constexpr double ExportMargin = 4;

// format: Svg, Pdf, Png or Jpeg; dpi matters to the raster formats only,
// whose size is bounded so that an image viewer still opens them.
Result<QByteArray> exportPicture(const GraphDrawing& drawing, FileFormat format,
                                 int dpi = DefaultExportDpi);

}  // namespace kviral
