// Fonts of the windows. The sizes are pixel sizes, so the window looks the
// same whatever the screen's dots per inch.
#pragma once

#include <QFont>

namespace kviral {

// The window's text: a sans family with Cyrillic letters, narrowed a little
// so that the captions fit the controls sized for the classic narrow
// system font.
QFont WindowFont(int PixelSize = 11);
// The grids: a monospace family with Cyrillic letters.
QFont GridFont(int PixelSize = 13);

}  // namespace kviral
