// Small helpers the secondary windows share: the platform fonts that stand in
// for the classic Windows ones, and placing a window in the screen's centre.
#pragma once

#include <QFont>

class QWidget;

namespace kviral {

// Sans-serif text, as the windows' default font.
QFont SansFont(int PixelSize, bool Bold = false);
// Narrow sans-serif text, where a layout drawn for the classic narrow fonts
// would otherwise cut or wrap it.
QFont CondensedFont(int PixelSize, bool Bold = false);
// Fixed-pitch text, for words typed symbol by symbol.
QFont MonoFont(int PixelSize);

// Makes the pictures of the windows available; a static library's resources
// are linked only when asked for by name. Safe to call more than once.
void InitDialogResources();

// Widens Widget to its preferred width when its text would be cut (the
// platform's fonts run wider than the ones the layout was drawn with),
// keeping its right edge where it was.
void FitWidthKeepingRight(QWidget& Widget);

// Moves Window so that its frame sits in the middle of the screen it is on
// (or of its parent's screen before it has been shown).
void CenterOnScreen(QWidget& Window);

}  // namespace kviral
