// The edits of the entered automaton, each one a step on one undo stack:
// cells typed, pasted or cleared, a count changed, the table cleared, the
// direction switched, a whole automaton loaded. Processing is no edit: it
// derives the other three automata from the entered one and leaves the
// stack as it is. Steps set absolute texts and counts, so a table that
// processing rewrote in between still undoes to what the user saw.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QUndoStack>
#include <vector>

#include "model/automata.h"
#include "ui/entry/entry_side.h"

namespace kviral {

// What an applied step changed, for the window to follow.
enum class EntryChange {
  Cells,      // texts of cells
  Table,      // counts or whole tables
  Direction,  // which side is entered; the tables stay
};

class EntryEdits final : public QObject {
  Q_OBJECT

 public:
  struct Target {
    MealySide& mealySide;
    MooreSide& mooreSide;
    MealyAutomaton& mealy;
    MooreAutomaton& moore;
    QAbstractButton& mealyToMoore;  // the two direction buttons
    QAbstractButton& mooreToMealy;
  };

  // The file the entered automaton was loaded from or saved to, with the
  // kind it held: a save offers it only for that kind.
  struct File {
    QString path;  // empty when there is none
    AutomatonKind kind = AutomatonKind::Mealy;
  };

  // Everything undo may put back.
  struct State {
    AutomatonKind entered = AutomatonKind::Mealy;
    MealySide::Snapshot mealy;
    MooreSide::Snapshot moore;
    File file;
  };

  // The steps kept; the oldest go first.
  static constexpr int UndoLimit = 100;

  EntryEdits(const Target& target, QObject* parent = nullptr);

  QUndoStack& stack() { return m_stack; }
  AutomatonKind entered() const { return m_entered; }
  const File& file() const { return m_file; }
  // The entered automaton stands for path now (no step).
  void setFile(const QString& path);

  // Checks the direction button of kind and makes its side the editable
  // one; no step (the start, a load).
  void setEntered(AutomatonKind kind);

  // The user's changes, each done as a step.
  void editCells(StringGrid& grid, const std::vector<CellEdit>& edits, const QString& name);
  // The counts the spin edits of kind now show; steps that follow one
  // another on one side are one step.
  void changeCounts(AutomatonKind kind);
  void clear(AutomatonKind kind);
  // After a click on a direction button.
  void directionClicked();

  State state() const;
  // A change already made outside (a load): one step from before to now.
  // Emits nothing: the one who made it has updated the window.
  void recordReplacement(State before, const QString& name);

  // Used by the steps. restore() also puts back the file, and reports it
  // with fileChanged.
  void restore(const State& state);
  void applyCounts(AutomatonKind kind, const Counts& counts);
  void applyDirection(AutomatonKind kind);
  // showThem: the cursor goes to the first cell changed.
  void applyCells(StringGrid& grid, const std::vector<CellEdit>& edits, bool showThem);

 signals:
  void changed(kviral::EntryChange change);
  void fileChanged();

 private:
  Target m_target;
  QUndoStack m_stack;
  AutomatonKind m_entered = AutomatonKind::Mealy;
  File m_file;
};

}  // namespace kviral
