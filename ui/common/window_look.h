// How the windows look: the fonts that stand in for the classic narrow
// system fonts the layouts were drawn with, and placing a window. Sizes are
// pixel sizes, so a window looks the same whatever the screen's dots per
// inch.
#pragma once

#include <QFont>

class QWidget;

namespace kviral {

// The main window's text: a sans family with Cyrillic letters, narrowed a
// little so that the captions fit the controls.
QFont windowFont(int pixelSize = 11);
// The grids: a monospace family with Cyrillic letters.
QFont gridFont(int pixelSize = 13);
// Sans-serif text, the dialogs' default font.
QFont sansFont(int pixelSize, bool bold = false);
// Narrow sans-serif text, where a layout would otherwise cut or wrap it.
QFont condensedFont(int pixelSize, bool bold = false);
// Fixed-pitch text, for words typed symbol by symbol.
QFont monoFont(int pixelSize);

// Widens widget to its preferred width when its text would be cut, keeping
// its right edge where it was.
void fitWidthKeepingRight(QWidget& widget);

// Moves window so that its frame sits in the middle of the screen it is on
// (or of its parent's screen before it has been shown).
void centerOnScreen(QWidget& window);

}  // namespace kviral
