// One side of the automatons page, Mealy or Moore: its three count spin
// edits with their captions, its entry grids and its clear button. The side
// whose kind the direction starts from is editable; the other only shows.
// A grid made smaller keeps the texts of the cells it hides, so that a count
// lowered and raised again brings them back; a whole new table (another
// automaton shown, the table cleared) forgets them.
#pragma once

#include <QAbstractButton>
#include <QSignalBlocker>
#include <array>
#include <vector>

#include "ui/entry/automaton_grids.h"
#include "ui/entry/count_label.h"
#include "ui/entry/spin_edit.h"
#include "ui/grid/grid_model.h"

namespace kviral {

template <typename Automaton, typename Grids>
class EntrySide {
 public:
  struct Controls {
    std::array<SpinEdit*, 3> counts;  // states, inputs, outputs
    std::array<CountLabel*, 3> captions;
    QAbstractButton* clear;
    Grids grids;
  };

  // What undo puts back: the counts and every text of the grids.
  struct Snapshot {
    Counts counts;
    std::vector<GridTexts> grids;  // in the order of Grids::all()
  };

  explicit EntrySide(const Controls& controls) : m_controls(controls) {
    setCellChecks(m_controls.grids, [this] { return shownCounts(); });
  }

  const Controls& controls() const { return m_controls; }

  // The counts the spin edits show.
  Counts shownCounts() const {
    return {m_controls.counts[0]->value(), m_controls.counts[1]->value(),
            m_controls.counts[2]->value()};
  }

  void setActive(bool active) {
    for (std::size_t i = 0; i < 3; ++i) {
      m_controls.counts[i]->setEnabled(active);
      m_controls.captions[i]->setEnabled(active);
    }
    m_controls.clear->setEnabled(active);
    for (StringGrid* grid : m_controls.grids.all()) grid->setEditing(active);
  }

  // The automaton's counts and headers. The spin edits are written without
  // their change events: those would resize the automaton to a mix of old
  // and new counts on the way, and an automaton that could not be built (no
  // states) would come back as a one-state one. Such an automaton shows as
  // the spin edits' bounds and stays empty.
  void showHeaders(const Automaton& automaton) {
    const Counts& counts = automaton.counts();
    const std::array<int, 3> values{counts.states, counts.inputs, counts.outputs};
    for (std::size_t i = 0; i < 3; ++i) {
      const QSignalBlocker blocker(m_controls.counts[i]);
      m_controls.counts[i]->setValue(values[i]);
    }
    writeHeaders(counts, m_controls.grids);
    // The marks of cells out of range follow the counts.
    for (StringGrid* grid : m_controls.grids.all()) grid->viewport()->update();
  }

  // A whole table: the cells a smaller one hid before are forgotten.
  void show(const Automaton& automaton) {
    showKeepingHidden(automaton);
    for (StringGrid* grid : m_controls.grids.all()) grid->forgetHidden();
  }

  // The counts the user chose, into the automaton and the headers.
  void resizeFromSpinEdits(Automaton& automaton) { setCounts(shownCounts(), automaton); }

  void setCounts(const Counts& counts, Automaton& automaton) {
    automaton.resize(counts);
    showHeaders(automaton);
  }

  // A count typed and not yet taken (F5 pressed while typing) is taken now.
  void takeTypedCounts() {
    for (SpinEdit* count : m_controls.counts) count->interpretText();
  }

  // Text still in an open editor belongs to the table, so it is committed
  // before the grids are read. Shows what was stored; the number of cells
  // whose text was read as undefined though it said something else.
  int read(Automaton& automaton) {
    for (StringGrid* grid : m_controls.grids.all()) grid->endEditing(true);
    resizeFromSpinEdits(automaton);
    const int unread = readCells(m_controls.grids, automaton);
    // The entered table stays the user's: cells hidden by a smaller count
    // are kept.
    showKeepingHidden(automaton);
    return unread;
  }

  Snapshot snapshot(const Automaton& automaton) const {
    Snapshot taken{automaton.counts(), {}};
    for (const StringGrid* grid : m_controls.grids.all()) taken.grids.push_back(grid->texts());
    return taken;
  }

  void restore(const Snapshot& snapshot, Automaton& automaton) {
    std::size_t i = 0;
    for (StringGrid* grid : m_controls.grids.all()) grid->setTexts(snapshot.grids.at(i++));
    setCounts(snapshot.counts, automaton);
  }

 private:
  void showKeepingHidden(const Automaton& automaton) {
    showHeaders(automaton);
    writeCells(automaton, m_controls.grids);
  }

  Controls m_controls;
};

using MealySide = EntrySide<MealyAutomaton, MealyGrids>;
using MooreSide = EntrySide<MooreAutomaton, MooreGrids>;

}  // namespace kviral
