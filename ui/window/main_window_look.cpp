#include "ui/window/main_window_look.h"

#include <QIcon>
#include <QMenu>
#include <QStyle>
#include <QTabBar>
#include <algorithm>
#include <vector>

#include "ui/common/qt_translation.h"
#include "ui/common/window_look.h"
#include "ui/window/anchored_layout.h"
#include "ui_main_window.h"

namespace kviral {

namespace {

constexpr int ClientWidth = 600;
constexpr int ClientHeight = 511;  // below the menu bar, status bar included
constexpr int StatusBarHeight = 19;

// The share of the height a page gains that goes to the upper of its two
// group boxes: as their drawn heights compare.
double upperShare(const QWidget& upper, const QWidget& lower) {
  return static_cast<double>(upper.height()) / (upper.height() + lower.height());
}

// The window grows from its designed size: the tables take the room, in the
// proportions they were drawn with; the two tables of a Mealy automaton
// share their group's width evenly, and the captions under them stay
// centred below them. Buttons at the right end of a row stay at the right
// end, everything else keeps its place. The graphs page has a layout of its
// own.
void anchorGrowingControls(Ui::MainWindow& ui) {
  auto* layout =
      new AnchoredLayout(*ui.pnClient, QSize(ClientWidth, ClientHeight - StatusBarHeight));
  const Anchors AtRight{1, 1, 0, 0};
  const Anchors LeftHalf{0, 0.5, 0, 1};
  const Anchors RightHalf{0.5, 1, 0, 1};
  const Anchors BelowLeftHalf{0.25, 0.25, 1, 1};
  const Anchors BelowRightHalf{0.75, 0.75, 1, 1};

  layout->anchor(*ui.pnTop, {0, 1, 0, 0});
  layout->anchor(*ui.bbLoadAutomaton, AtRight);
  layout->anchor(*ui.bbSaveAllAutomatons, AtRight);
  layout->anchor(*ui.pcPages, GrowBoth);

  const double mealy = upperShare(*ui.gbxMealyAutomaton, *ui.gbxMooreAutomaton);
  layout->anchor(*ui.gbxMealyAutomaton, {0, 1, 0, mealy});
  layout->anchor(*ui.bbClearMealy, AtRight);
  layout->anchor(*ui.bbSaveMealy, AtRight);
  layout->anchor(*ui.sgMealyStates, LeftHalf);
  layout->anchor(*ui.sgMealyOuts, RightHalf);
  layout->anchor(*ui.lbMealyTableStates, BelowLeftHalf);
  layout->anchor(*ui.lbMealyTableOuts, BelowRightHalf);
  layout->anchor(*ui.rbtMealyToMoore, {0.25, 0.25, mealy, mealy});
  layout->anchor(*ui.rbtMooreToMealy, {0.75, 0.75, mealy, mealy});
  layout->anchor(*ui.gbxMooreAutomaton, {0, 1, mealy, 1});
  layout->anchor(*ui.bbClearMoore, AtRight);
  layout->anchor(*ui.bbSaveMoore, AtRight);
  layout->anchor(*ui.sgMooreStates, GrowBoth);

  const double minMealy = upperShare(*ui.gbxMinMealyAutomaton, *ui.gbxMinMooreAutomatons);
  layout->anchor(*ui.gbxMinMealyAutomaton, {0, 1, 0, minMealy});
  layout->anchor(*ui.sgMinMealyStates, LeftHalf);
  layout->anchor(*ui.sgMinMealyOuts, RightHalf);
  layout->anchor(*ui.lbMinMealyStates, BelowLeftHalf);
  layout->anchor(*ui.lbMinMealyOuts, BelowRightHalf);
  layout->anchor(*ui.gbxMinMooreAutomatons, {0, 1, minMealy, 1});
  layout->anchor(*ui.sgMinMooreStates, GrowBoth);
  layout->anchor(*ui.bbReduce, {1, 1, 1, 1});
}

// Buttons side by side in a row of fixed places share the row's width so
// that every caption fits: one whose caption needs more (a longer
// translation) takes it from those with room to spare, left to right. As
// designed, where every caption fits, nothing moves.
void shareRowWidth(const std::vector<QAbstractButton*>& row) {
  std::vector<int> widths;
  int missing = 0;
  for (const QAbstractButton* button : row) {
    const int needed = button->sizeHint().width();
    missing += std::max(0, needed - button->width());
    widths.push_back(std::max(needed, button->width()));
  }
  if (missing == 0) return;
  for (std::size_t i = 0; i < row.size() && missing > 0; ++i) {
    const int spare = std::min(missing, widths[i] - row[i]->sizeHint().width());
    widths[i] -= spare;
    missing -= spare;
  }
  int x = row.front()->x();
  for (std::size_t i = 0; i < row.size(); ++i) {
    // The overlap the design gives neighbours stays.
    const int overlap = i + 1 < row.size() ? row[i]->geometry().right() + 1 - row[i + 1]->x() : 0;
    row[i]->setGeometry(x, row[i]->y(), widths[i], row[i]->height());
    x += widths[i] - overlap;
  }
}

// The page tabs stand for the tab box in the tab order: they follow the top
// panel and lead to the first stop on the pages. The tab box itself is no
// stop in main_window.ui: Qt 6.4 splits or breaks the focus chain when a
// stop follows the tab box that holds it.
void restoreTabOrder(Ui::MainWindow& ui) {
  QWidget* tabs = ui.pcPages->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  QWidget::setTabOrder(ui.bbSaveAllAutomatons, tabs);
  QWidget::setTabOrder(tabs, ui.seMealyStateCount);
  // The tabs take the focus on their own; the box would hand it to them a
  // second time on the way round.
  ui.pcPages->setFocusProxy(nullptr);
  ui.pcPages->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

void applyMainWindowLook(Ui::MainWindow& ui, QMainWindow& window) {
  window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                        Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  // The program's icon where it is installed in the desktop's icon theme.
  window.setWindowIcon(QIcon::fromTheme(QStringLiteral("org.example.kviral"),
                                        window.style()->standardIcon(QStyle::SP_ComputerIcon)));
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

  QWidget* picture = ui.scrbxImage->viewport();  // imgGraph
  picture->setToolTip(qtr("Кликните, чтобы просмотреть в полном экране"));
  picture->setStatusTip(picture->toolTip());

  ui.sbInfo->setSizeGripEnabled(false);
  ui.sbInfo->setFixedHeight(StatusBarHeight);
  restoreTabOrder(ui);

  shareRowWidth({ui.bbMealyGraph, ui.bbMooreGraph, ui.bbMinMealyGraph, ui.bbMinMooreGraph});

  // Opens at the designed size, and never gets smaller.
  anchorGrowingControls(ui);
  ui.pnClient->setMinimumSize(ClientWidth, ClientHeight - StatusBarHeight);
  const QSize designed(ClientWidth, ui.MainMenu1->sizeHint().height() + ClientHeight);
  window.setMinimumSize(designed);
  window.resize(designed);
}

}  // namespace kviral
