// Whether a file the renderer wrote is a whole picture of its format, read
// to its end: a renderer that stops half way, or is stopped, leaves a file
// that must never replace a good picture. Structure only; nothing is drawn.
#pragma once

#include <string_view>

#include "graphs/picture_format.h"
#include "model/result.h"

namespace kviral {

// PNG: the signature and every chunk up to IEND, each with its CRC. JPEG:
// the markers from SOI to EOI, through the scan data. PDF: the header and
// the closing %%EOF. SVG: an XML document read completely, whose root is
// svg. The error's message and detail say what is missing (Russian).
Result<void> checkPicture(FileFormat format, std::string_view bytes);

}  // namespace kviral
