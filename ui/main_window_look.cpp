#include "ui/main_window_look.h"

#include <QMenu>
#include <QStyle>

#include "ui/common/window_look.h"
#include "ui_main_window.h"

namespace kviral {

namespace {

constexpr int ClientWidth = 600;
constexpr int ClientHeight = 511;  // below the menu bar, status bar included
constexpr int StatusBarHeight = 19;

}  // namespace

void applyMainWindowLook(Ui::MainWindow& ui, QMainWindow& window) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowCloseButtonHint);
  window.setWindowIcon(window.style()->standardIcon(QStyle::SP_ComputerIcon));
  window.setFont(windowFont());
  for (QMenu* menu : window.findChildren<QMenu*>()) {
    menu->setFont(windowFont());
    // The menu bar shows the hint of the menu's own item.
    menu->menuAction()->setStatusTip(menu->statusTip());
  }
  QFont bold = windowFont();
  bold.setBold(true);
  ui.lbVelmorHint->setFont(bold);

  for (StringGrid* grid : window.findChildren<StringGrid*>()) {
    grid->setFont(gridFont());
    grid->horizontalHeader()->setFont(gridFont());
    grid->verticalHeader()->setFont(gridFont());
  }
  ui.sgMooreStates->setGridKind(GridKind::Moore);
  ui.sgMinMooreStates->setGridKind(GridKind::Moore);
  ui.sgMooreStates->setSelectionMode(QAbstractItemView::ContiguousSelection);

  const std::pair<CountLabel*, QWidget*> countLabels[] = {
      {ui.lbMealyStateCount, ui.seMealyStateCount}, {ui.lbMealyInputCount, ui.seMealyInputCount},
      {ui.lbMealyOutCount, ui.seMealyOutCount},     {ui.lbMooreStateCount, ui.seMooreStateCount},
      {ui.lbMooreInputCount, ui.seMooreInputCount}, {ui.lbMooreOutCount, ui.seMooreOutCount},
  };
  for (const auto& [label, spinEdit] : countLabels) {
    label->setFont(windowFont(13));
    label->fitAround(*spinEdit);
  }

  // Pictures only where the caption leaves room for one.
  const std::pair<QAbstractButton*, QStyle::StandardPixmap> pictures[] = {
      {ui.bbLoadAutomaton, QStyle::SP_DialogOpenButton},
      {ui.bbSaveAllAutomatons, QStyle::SP_DialogSaveButton},
      {ui.bbClearMealy, QStyle::SP_DialogResetButton},
      {ui.bbSaveMealy, QStyle::SP_DialogSaveButton},
      {ui.bbClearMoore, QStyle::SP_DialogResetButton},
      {ui.bbSaveMoore, QStyle::SP_DialogSaveButton},
  };
  for (const auto& [button, picture] : pictures) {
    button->setIcon(window.style()->standardIcon(picture));
    button->setIconSize(QSize(16, 16));
  }

  // Separator lines carry their names too.
  const std::pair<QMenu*, const char*> separators[] = {
      {ui.miFile, "miSplit1"}, {ui.miAutomaton, "miSplit2"}, {ui.miSaveAutomatons, "miSplit3"}};
  for (const auto& [menu, name] : separators)
    for (QAction* action : menu->actions())
      if (action->isSeparator()) action->setObjectName(QLatin1String(name));

  ui.imgGraph->setToolTip(QStringLiteral("Кликните, чтобы просмотреть в полном экране"));
  ui.imgGraph->setStatusTip(ui.imgGraph->toolTip());

  ui.sbInfo->setSizeGripEnabled(false);
  ui.sbInfo->setFixedHeight(StatusBarHeight);
  ui.pnClient->setFixedSize(ClientWidth, ClientHeight - StatusBarHeight);
  window.setFixedSize(ClientWidth, ui.MainMenu1->sizeHint().height() + ClientHeight);
}

}  // namespace kviral
