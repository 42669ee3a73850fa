#include "model/automaton.h"

#include <algorithm>

namespace kviral {

namespace {

// Index of the cell (state, input) in a table of `inputs` columns kept row
// by state, computed in std::size_t.
std::size_t cellAt(int state, int input, int inputs) {
  return static_cast<std::size_t>(state - 1) * static_cast<std::size_t>(inputs) +
         static_cast<std::size_t>(input - 1);
}

// Copies what still fits from a table of the old counts into one of the new.

template <typename Cell, typename Fit>
std::vector<Cell> resized(const std::vector<Cell>& cells, const Counts& from, const Counts& to,
                          Fit fit) {
  std::vector<Cell> fresh(static_cast<std::size_t>(to.states * to.inputs));
  for (int s = 1; s <= std::min(from.states, to.states); ++s) {
    for (int i = 1; i <= std::min(from.inputs, to.inputs); ++i) {
      fresh[cellAt(s, i, to.inputs)] = fit(cells[cellAt(s, i, from.inputs)]);
    }
  }
  return fresh;
}

Number keepIfFits(Number value, int count) {
  return value <= count ? value : Number{0};
}

}  // namespace

// --- Mealy --------------------------------------------------------------------

bool MealyAutomaton::resize(const Counts& counts) {
  if (!counts.isValid()) return false;
  m_cells = resized(m_cells, m_counts, counts, [&](MealyCell c) {
    return MealyCell{keepIfFits(c.next, counts.states), keepIfFits(c.output, counts.outputs)};
  });
  m_counts = counts;
  return true;
}

void MealyAutomaton::clear() {
  m_cells.assign(m_cells.size(), MealyCell{});
}

// --- Moore --------------------------------------------------------------------

bool MooreAutomaton::resize(const Counts& counts) {
  if (!counts.isValid()) return false;
  m_next = resized(m_next, m_counts, counts,
                   [&](Number next) { return keepIfFits(next, counts.states); });
  m_marks.resize(static_cast<std::size_t>(counts.states));
  for (Number& mark : m_marks) mark = keepIfFits(mark, counts.outputs);
  m_counts = counts;
  return true;
}

void MooreAutomaton::clear() {
  m_marks.assign(m_marks.size(), 0);
  m_next.assign(m_next.size(), 0);
}

}  // namespace kviral
