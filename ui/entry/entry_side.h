// One side of the automatons page, Mealy or Moore: its three count spin
// edits with their captions, its entry grids and its clear button. The side
// whose kind the direction starts from is editable; the other only shows.
#pragma once

#include <QAbstractButton>
#include <QSignalBlocker>
#include <array>

#include "ui/entry/automaton_grids.h"
#include "ui/entry/count_label.h"
#include "ui/entry/spin_edit.h"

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

  explicit EntrySide(const Controls& controls) : m_controls(controls) {}

  const Controls& controls() const { return m_controls; }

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
  }

  void show(const Automaton& automaton) {
    showHeaders(automaton);
    writeCells(automaton, m_controls.grids);
  }

  // The counts the user chose, into the automaton and the headers.
  void resizeFromSpinEdits(Automaton& automaton) {
    automaton.resize({m_controls.counts[0]->value(), m_controls.counts[1]->value(),
                      m_controls.counts[2]->value()});
    showHeaders(automaton);
  }

  // Text still in an open editor (F5 pressed while typing) belongs to the
  // table, so it is committed before the grids are read.
  void read(Automaton& automaton) {
    for (StringGrid* grid : m_controls.grids.all()) grid->endEditing(true);
    resizeFromSpinEdits(automaton);
    readCells(m_controls.grids, automaton);
    show(automaton);
  }

 private:
  Controls m_controls;
};

using MealySide = EntrySide<MealyAutomaton, MealyGrids>;
using MooreSide = EntrySide<MooreAutomaton, MooreGrids>;

}  // namespace kviral
