// The program's window as it starts: its name for the desktop, the texts in
// the user's language, and the files named on the command line loaded once
// it is shown. For kviral and for the tools that show the same window.
#pragma once

namespace kviral {

// Runs the window until it is closed; its result is the program's. A
// QApplication must exist.
int runProgramWindow();

}  // namespace kviral
