// The graphs tab as a workbench, laid out by a fake renderer: a state
// clicked on the graph is chosen in its table and a column chosen in the
// table selected on the graph, the search box (Ctrl+F) finds a state, the
// neighbourhood shows a state and those within k steps, the labels' style
// draws the graph anew, and the zoom keys work wherever the focus is while
// the tab is shown.
#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <algorithm>

#include "graphs/graph_model.h"
#include "tests/ui/window_test_base.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_painter.h"
#include "ui/graph/graph_view.h"
#include "ui/grid/string_grid.h"
#include "ui/window/graph_page.h"

using namespace kviral;
using namespace kviral::test;

namespace {

// A ring of five states on two inputs: state 1 goes to 2 on both, the
// others loop on z2.
MealyAutomaton ringOfFive() {
  return makeMealy(
      2,
      {{{2, 1}, {2, 2}}, {{3, 1}, {2, 2}}, {{4, 1}, {3, 2}}, {{5, 1}, {4, 2}}, {{1, 1}, {5, 2}}});
}

}  // namespace

class WindowGraphPageTest : public WindowTestBase {
  Q_OBJECT

 private:
  GraphCanvas* canvas() const { return m_rig->find<GraphCanvas>("scrbxImage"); }
  GraphView& view() const { return m_rig->window->graphView(); }
  StringGrid* grid(const char* name) const { return m_rig->find<StringGrid>(name); }
  QString page() const { return m_rig->find<QTabWidget>("pcPages")->currentWidget()->objectName(); }

  // Answers the newest request with a layout: true when the graph is shown.
  bool layOut() {
    if (m_renderer->requests.empty()) return false;
    if (!m_renderer->requests.back().writeLayout()) return false;
    m_renderer->requests.back().done({});
    return view().state() == GraphView::State::Shown;
  }
  std::vector<int> shownStates() const {
    const std::shared_ptr<const GraphPainter> drawing = view().drawing();
    return drawing ? drawing->drawing().model.states : std::vector<int>{};
  }
  // The state (its number) the graph shows selected; 0 for none.
  int selectedOnGraph() const {
    const int index = canvas()->selectedState();
    return index < 0 ? 0 : shownStates()[std::size_t(index)];
  }
  QPoint stateInView(int state) const {
    const GraphDrawing& drawing = view().drawing()->drawing();
    const int index = indexOfState(drawing.model, state);
    const Point centre = drawing.states[std::size_t(index)].centre;
    return canvas()->mapFromScene(QPointF(centre.x, centre.y));
  }

 private slots:
  void init() {
    WindowTestBase::init();
    m_rig->enter(ringOfFive());
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QVERIFY(layOut());
  }

  // Graph to table: a click chooses the state's column and keeps the tab;
  // a double click shows the table. Table to graph: moving the cursor
  // selects the state.
  void graphAndTableSelectEachOther() {
    StringGrid* states = grid("sgMealyStates");
    QTest::mouseClick(canvas()->viewport(), Qt::LeftButton, {}, stateInView(4));
    QCOMPARE(states->cursorCol(), 4);
    QCOMPARE(selectedOnGraph(), 4);
    QCOMPARE(page(), QStringLiteral("tsGraphs"));
    const QModelIndexList selected = states->selectionModel()->selectedIndexes();
    QCOMPARE(selected.size(), states->rowCount());
    for (const QModelIndex& cell : selected) QCOMPARE(cell.column(), 3);

    QTest::mouseDClick(canvas()->viewport(), Qt::LeftButton, {}, stateInView(2));
    QCOMPARE(page(), QStringLiteral("tsAutomatons"));
    QCOMPARE(states->cursorCol(), 2);

    states->setCursorCell(5, 1);
    QCOMPARE(selectedOnGraph(), 5);
    // Another automaton's table leaves this graph alone.
    grid("sgMinMealyStates")->setCursorCell(1, 1);
    QCOMPARE(selectedOnGraph(), 5);
  }

  // The minimised automata choose in their own tab's tables.
  void minimisedGraphOpensItsTab() {
    QVERIFY(m_rig->trigger("miMinMooreGraph"));
    QVERIFY(layOut());
    const int last = shownStates().back();
    QTest::mouseDClick(canvas()->viewport(), Qt::LeftButton, {}, stateInView(last));
    QCOMPARE(page(), QStringLiteral("tsMinAutomatons"));
    QCOMPARE(grid("sgMinMooreStates")->cursorCol(), last);
  }

  // The search box, reached with Ctrl+F, takes "a3", "3" or "А3": the state
  // is brought into view, marked, selected and chosen in its table; a state not on
  // the graph is said in the status bar.
  void searchFindsAState_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("state");  // 0: not found
    QTest::newRow("name") << "a3" << 3;
    QTest::newRow("number") << " 3 " << 3;
    QTest::newRow("Cyrillic capital") << "А5" << 5;
    QTest::newRow("not on the graph") << "a6" << 0;
    QTest::newRow("no state") << "z1" << 0;
  }
  void searchFindsAState() {
    QFETCH(QString, typed);
    QFETCH(int, state);
    m_rig->window->activateWindow();
    canvas()->setFocus();
    auto* find = m_rig->find<QLineEdit>("edFindState");
    QCOMPARE(find->placeholderText(), QStringLiteral("Состояние: …"));
    QTest::keyClick(m_rig->window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(find->hasFocus());
    // Typed where QTest has the keys; the digits are no zoom keys here.
    if (std::all_of(typed.begin(), typed.end(), [](QChar c) { return c.unicode() < 128; }))
      QTest::keyClicks(find, typed);
    else
      find->insert(typed);
    QCOMPARE(find->text(), typed);
    QTest::keyClick(find, Qt::Key_Return);
    if (state == 0) {
      QCOMPARE(canvas()->foundState(), -1);
      QVERIFY(!m_rig->find<QStatusBar>("sbInfo")->currentMessage().isEmpty());
      return;
    }
    QCOMPARE(shownStates()[std::size_t(canvas()->foundState())], state);
    QCOMPARE(selectedOnGraph(), state);
    QCOMPARE(grid("sgMealyStates")->cursorCol(), state);
    QVERIFY(canvas()->viewport()->rect().contains(stateInView(state)));
  }

  // The neighbourhood of the selected state: the states within k steps
  // either way, laid out anew; k changes it, and switching it off brings
  // the whole graph back. Without a selected state there is none.
  void neighbourhood() {
    auto* button = m_rig->find<QToolButton>("bbNeighbourhood");
    auto* steps = m_rig->find<QSpinBox>("seNeighbourSteps");
    QVERIFY(button->isEnabled());
    button->click();
    QVERIFY(!button->isChecked());
    QCOMPARE(m_renderer->requests.size(), std::size_t(1));

    grid("sgMealyStates")->setCursorCell(1, 1);
    QCOMPARE(steps->value(), 1);
    button->click();
    QVERIFY(button->isChecked());
    QVERIFY(layOut());
    QCOMPARE(shownStates(), (std::vector<int>{1, 2, 5}));
    QCOMPARE(selectedOnGraph(), 1);  // kept across the new layout
    steps->setValue(2);
    QVERIFY(layOut());
    QCOMPARE(shownStates(), (std::vector<int>{1, 2, 3, 4, 5}));
    button->click();
    QVERIFY(layOut());
    QCOMPARE(shownStates(), (std::vector<int>{1, 2, 3, 4, 5}));
    QVERIFY(!button->isChecked());
    // A new graph command starts from the whole graph.
    steps->setValue(1);
    grid("sgMealyStates")->setCursorCell(1, 1);
    button->click();
    QVERIFY(layOut());
    QVERIFY(m_rig->trigger("miMealyGraph"));
    QVERIFY(layOut());
    QCOMPARE(shownStates().size(), std::size_t(5));
    QVERIFY(!button->isChecked());
  }

  // The labels: merged by default, one edge per pair; at the ends, one
  // edge per input as in the DOT description.
  void labelStyleDrawsAnew() {
    const GraphModel merged = view().drawing()->drawing().model;
    QCOMPARE(merged.style, LabelStyle::Merged);
    QCOMPARE(merged.edges.size(), std::size_t(9));  // 10 cells, two of them 1 -> 2
    m_rig->find<QCheckBox>("cbGraphLabelEnds")->setChecked(true);
    QVERIFY(layOut());
    const GraphModel ends = view().drawing()->drawing().model;
    QCOMPARE(ends.style, LabelStyle::Ends);
    QCOMPARE(ends.edges.size(), std::size_t(10));
  }

  // + - 0 1 zoom while the tab is shown, wherever the focus is; not on
  // another tab.
  void zoomKeysWhereverTheFocusIs() {
    m_rig->window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_rig->window.get()));
    m_rig->find<QTabWidget>("pcPages")->tabBar()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1);
    QCOMPARE(canvas()->zoom(), 1.0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Plus);
    QCOMPARE(canvas()->zoom(), GraphCanvas::ZoomStep);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Minus);
    QCOMPARE(canvas()->zoom(), 1.0);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_0);
    QVERIFY(canvas()->isFitted());

    m_rig->find<QTabWidget>("pcPages")->setCurrentIndex(0);
    const double zoom = canvas()->zoom();
    QTest::keyClick(m_rig->window.get(), Qt::Key_Plus);
    QCOMPARE(canvas()->zoom(), zoom);
  }
};

QTEST_MAIN(WindowGraphPageTest)
#include "window_graph_page_test.moc"
