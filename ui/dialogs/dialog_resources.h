// The pictures of the dialogs, compiled in.
#pragma once

namespace kviral {

// A static library's resources are linked only when asked for by name.
// Safe to call more than once.
void initDialogResources();

}  // namespace kviral
