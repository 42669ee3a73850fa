// How the main window looks: fonts, pictures on the buttons, the fixed
// size of the designed layout.
#pragma once

class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace kviral {

void applyMainWindowLook(Ui::MainWindow& ui, QMainWindow& window);

}  // namespace kviral
