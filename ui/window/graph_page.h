// The graphs tab: the graph of one automaton laid out and drawn, its tools
// (zoom, saving, the labels' style, finding a state, the neighbourhood of a
// state) and the full-screen window. A state clicked on the graph is chosen
// in the automaton's table, and a column chosen in the table is selected on
// the graph; the window does the table's part.
#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "graphs/graph_model.h"
#include "model/automata.h"
#include "model/workspace.h"

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QWidget;

namespace kviral {

class FullScreenGraphWindow;
class GraphCanvas;
class GraphPictureSaver;
class GraphRenderer;
class GraphView;
class UserDialogs;

class GraphPage final : public QObject {
  Q_OBJECT
  Q_DISABLE_COPY_MOVE(GraphPage)

 public:
  struct Controls {
    QWidget* page;
    GraphCanvas* canvas;
    QAbstractButton* save;
    QAbstractButton* zoomIn;
    QAbstractButton* zoomOut;
    QAbstractButton* zoomFit;
    QAbstractButton* zoom100;
    QLabel* zoom;
    QLineEdit* find;
    QCheckBox* labelsAtEnds;
    QAbstractButton* neighbourhood;
    QSpinBox* steps;
  };

  GraphPage(const Controls& controls, const Workspace& workspace, GraphRenderer& renderer,
            UserDialogs& dialogs, QWidget* window);
  ~GraphPage() override;

  // Draws the automaton's graph, whole; the caller has checked that it is
  // built.
  void show(AutomatonId id);
  // Drops the graph in view (and the one being laid out).
  void abandon();
  // Drops the graph in view unless the workspace still holds the automaton
  // it was drawn from.
  void dropIfStale();

  // Selects the state (its number) on the graph of id, if it is in view.
  void selectState(AutomatonId id, int state);
  // Finds the state text names ("a12", "12"): centred and marked, and
  // chosen in the table. False, with the reason told, when it is not shown.
  bool findState(const QString& text);

  GraphView& view() { return *m_view; }
  // The title of the graph asked for last; empty before the first.
  const QString& graphName() const { return m_graphName; }
  std::optional<AutomatonId> graphId() const { return m_graphId; }
  // The shown graph's model; empty without one.
  const GraphModel* shownModel() const;

  void openFullScreen();
  void savePicture();

 signals:
  // A state of the graph of id was chosen (its number); open: the user
  // asked to see it in its table.
  void stateChosen(kviral::AutomatonId id, int state, bool open);
  // A short note for the status bar.
  void note(const QString& text);

 private:
  void connectTools();
  void updateTools();
  // Lays out the graph of m_graphId again: the labels' style or the
  // neighbourhood changed.
  void redraw();
  LabelStyle labelStyle() const;
  void toggleNeighbourhood(bool on);
  void chooseState(int index, bool open);

  Controls m_controls;
  const Workspace& m_workspace;
  UserDialogs& m_dialogs;
  QWidget* m_window;
  std::unique_ptr<GraphView> m_view;
  std::unique_ptr<GraphPictureSaver> m_saver;
  FullScreenGraphWindow* m_fullScreen = nullptr;  // made on first use; the window owns it
  QString m_graphName;
  std::optional<AutomatonId> m_graphId;
  // The state whose neighbourhood is shown; none: the whole graph.
  std::optional<int> m_centre;
  // The state selected, kept while the graph is drawn anew.
  std::optional<int> m_selected;
};

}  // namespace kviral
