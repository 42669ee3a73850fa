#include "ui/window/graph_page.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "graphs/dot_writer.h"
#include "graphs/graph_drawing.h"
#include "graphs/graph_hints.h"
#include "ui/common/qt_string.h"
#include "ui/common/qt_translation.h"
#include "ui/common/user_dialogs.h"
#include "ui/graph/full_screen_graph_window.h"
#include "ui/graph/graph_canvas.h"
#include "ui/graph/graph_painter.h"
#include "ui/graph/graph_view.h"
#include "ui/window/graph_picture_saver.h"
#include "ui/window/window_texts.h"

namespace kviral {

GraphPage::GraphPage(const Controls& controls, const Workspace& workspace, GraphRenderer& renderer,
                     UserDialogs& dialogs, QWidget* window)
    : QObject(window),
      m_controls(controls),
      m_workspace(workspace),
      m_dialogs(dialogs),
      m_window(window),
      m_view(std::make_unique<GraphView>(*controls.canvas, renderer)),
      m_saver(std::make_unique<GraphPictureSaver>(dialogs)) {
  connectTools();
  updateTools();
}

GraphPage::~GraphPage() = default;

void GraphPage::connectTools() {
  GraphCanvas* canvas = m_controls.canvas;
  // The zoom keys and the search work wherever the focus is while the page
  // is shown, not only on the canvas; the search box and the spin box keep
  // the keys they type.
  const auto addKeys = [this](std::initializer_list<QKeySequence> keys, auto slot) {
    auto* action = new QAction(m_controls.page);
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    m_controls.page->addAction(action);
  };
  addKeys({Qt::Key_Plus, Qt::Key_Equal}, [canvas] { canvas->zoomIn(); });
  addKeys({Qt::Key_Minus}, [canvas] { canvas->zoomOut(); });
  addKeys({Qt::Key_0}, [canvas] { canvas->fitToView(); });
  addKeys({Qt::Key_1}, [canvas] { canvas->showActualSize(); });
  addKeys({QKeySequence::Find}, [this] {
    m_controls.find->setFocus(Qt::ShortcutFocusReason);
    m_controls.find->selectAll();
  });
  connect(canvas, &GraphCanvas::clicked, this, &GraphPage::openFullScreen);
  connect(canvas, &GraphCanvas::stateClicked, this,
          [this](int index) { chooseState(index, false); });
  connect(canvas, &GraphCanvas::stateActivated, this,
          [this](int index) { chooseState(index, true); });
  connect(m_view.get(), &GraphView::failed, this,
          [this](const QString& message) { showErrorBox(m_dialogs, message); });
  connect(m_controls.save, &QAbstractButton::clicked, this, &GraphPage::savePicture);
  connect(m_controls.zoomIn, &QAbstractButton::clicked, canvas, &GraphCanvas::zoomIn);
  connect(m_controls.zoomOut, &QAbstractButton::clicked, canvas, &GraphCanvas::zoomOut);
  connect(m_controls.zoomFit, &QAbstractButton::clicked, canvas, &GraphCanvas::fitToView);
  connect(m_controls.zoom100, &QAbstractButton::clicked, canvas, &GraphCanvas::showActualSize);
  connect(m_view.get(), &GraphView::changed, this, &GraphPage::updateTools);
  connect(m_view.get(), &GraphView::shown, this, [this] {
    if (m_selected) selectState(*m_graphId, *m_selected);
  });
  connect(canvas, &GraphCanvas::zoomChanged, this, &GraphPage::updateTools);
  connect(m_controls.find, &QLineEdit::returnPressed, this,
          [this] { findState(m_controls.find->text()); });
  connect(m_controls.labelsAtEnds, &QAbstractButton::toggled, this, [this] {
    if (m_view->state() != GraphView::State::Empty) redraw();
  });
  connect(m_controls.neighbourhood, &QAbstractButton::clicked, this,
          &GraphPage::toggleNeighbourhood);
  connect(m_controls.steps, &QSpinBox::valueChanged, this, [this] {
    if (m_centre) redraw();
  });
}

void GraphPage::updateTools() {
  const bool shown = m_view->state() == GraphView::State::Shown;
  QWidget* const tools[] = {m_controls.save,    m_controls.zoomIn,  m_controls.zoomOut,
                            m_controls.zoomFit, m_controls.zoom100, m_controls.zoom,
                            m_controls.find};
  for (QWidget* tool : tools) tool->setEnabled(shown);
  // Drawn anew when it changes: usable while a graph is asked for.
  const bool asked = m_view->state() != GraphView::State::Empty;
  m_controls.neighbourhood->setEnabled(asked);
  m_controls.neighbourhood->setChecked(m_centre.has_value());
  m_controls.zoom->setText(QStringLiteral("%1 %").arg(qRound(m_controls.canvas->zoom() * 100)));
}

LabelStyle GraphPage::labelStyle() const {
  return m_controls.labelsAtEnds->isChecked() ? LabelStyle::Ends : LabelStyle::Merged;
}

void GraphPage::show(AutomatonId id) {
  m_graphName = qtr(infoOf(id).title);
  m_graphId = id;
  m_centre.reset();
  m_selected.reset();
  redraw();
}

void GraphPage::redraw() {
  if (!m_graphId || !m_workspace.isBuilt(*m_graphId)) {
    abandon();
    return;
  }
  GraphModel model = graphModel(m_workspace, *m_graphId, labelStyle());
  if (m_centre) {
    if (indexOfState(model, *m_centre) < 0) {
      m_centre.reset();
    } else {
      const std::vector<int> near = neighbourhood(model, *m_centre, m_controls.steps->value());
      model = restrictedTo(model, near);
    }
  }
  m_view->showGraph(std::move(model), graphText(m_workspace, *m_graphId),
                    toQString(infoOf(*m_graphId).cliName));
  updateTools();
}

void GraphPage::abandon() {
  m_centre.reset();
  m_view->abandon();
}

void GraphPage::dropIfStale() {
  // The same tables processed again draw the same graph: it may stay.
  const bool current = m_graphId && m_view->state() == GraphView::State::Shown &&
                       m_workspace.isBuilt(*m_graphId) &&
                       m_view->description() == graphText(m_workspace, *m_graphId);
  if (!current) abandon();
}

const GraphModel* GraphPage::shownModel() const {
  const std::shared_ptr<const GraphPainter> drawing = m_view->drawing();
  return drawing ? &drawing->drawing().model : nullptr;
}

void GraphPage::selectState(AutomatonId id, int state) {
  const GraphModel* model = shownModel();
  if (m_graphId != id) return;
  m_selected = state;
  if (model != nullptr) m_controls.canvas->selectState(indexOfState(*model, state));
}

bool GraphPage::findState(const QString& text) {
  const GraphModel* model = shownModel();
  if (model == nullptr) return false;
  const std::optional<int> state = stateNumberOf(text.toStdString());
  const int index = state ? indexOfState(*model, *state) : -1;
  if (index < 0) {
    emit note(state ? qtr("Состояния a%1 на графе нет").arg(*state)
                    : qtr("Состояние не найдено: введите номер или имя, например a3"));
    return false;
  }
  m_controls.canvas->findState(index);
  m_controls.canvas->selectState(index);
  m_selected = state;
  emit stateChosen(*m_graphId, *state, false);
  return true;
}

void GraphPage::chooseState(int index, bool open) {
  const GraphModel* model = shownModel();
  if (model == nullptr || !m_graphId || index < 0 || std::size_t(index) >= model->states.size())
    return;
  m_selected = model->states[std::size_t(index)];
  emit stateChosen(*m_graphId, *m_selected, open);
}

void GraphPage::toggleNeighbourhood(bool on) {
  if (!on) {
    m_centre.reset();
    redraw();
    return;
  }
  const GraphModel* model = shownModel();
  const int index = model != nullptr ? m_controls.canvas->selectedState() : -1;
  if (index < 0) {
    updateTools();
    emit note(qtr("Выберите состояние на графе: щелчком или поиском"));
    return;
  }
  m_centre = model->states[std::size_t(index)];
  redraw();
}

void GraphPage::openFullScreen() {
  if (m_fullScreen == nullptr) {
    m_fullScreen = new FullScreenGraphWindow(m_window);
    connect(m_fullScreen, &FullScreenGraphWindow::savePictureRequested, this,
            &GraphPage::savePicture);
  }
  m_view->prepareFullScreen(*m_fullScreen, m_graphName);
  m_fullScreen->showModal();
}

void GraphPage::savePicture() {
  const std::shared_ptr<const GraphPainter> drawing = m_view->drawing();
  if (!drawing) return;
  m_saver->save(drawing->drawing(), m_view->description(), m_view->fileName());
}

}  // namespace kviral
