// How the main window looks: fonts, pictures on the buttons, the designed
// size it opens at and how it grows beyond it.
#pragma once

class QMainWindow;

namespace Ui {
class MainWindow;
}

namespace kviral {

void applyMainWindowLook(Ui::MainWindow& ui, QMainWindow& window);

}  // namespace kviral
