#include "ui/entry/entry_edits.h"

#include <QUndoCommand>

#include "ui/common/qt_translation.h"

namespace kviral {

namespace {

// Ids by which count steps of one side merge.
int countsStepId(AutomatonKind kind) {
  return kind == AutomatonKind::Mealy ? 1 : 2;
}

class CellsStep final : public QUndoCommand {
 public:
  CellsStep(EntryEdits& edits, StringGrid& grid, std::vector<CellEdit> after, const QString& name)
      : QUndoCommand(name), m_edits(edits), m_grid(grid), m_after(std::move(after)) {
    m_before.reserve(m_after.size());
    for (const CellEdit& edit : m_after)
      m_before.push_back({edit.at, grid.cell(edit.at.col, edit.at.row)});
  }
  // Undo and redo show the cells they change; the first redo, done as the
  // user made the change, leaves the cursor where the user moves it.
  void redo() override {
    m_edits.applyCells(m_grid, m_after, !m_first);
    m_first = false;
  }
  void undo() override { m_edits.applyCells(m_grid, m_before, true); }

 private:
  EntryEdits& m_edits;
  StringGrid& m_grid;
  bool m_first = true;
  std::vector<CellEdit> m_after;
  std::vector<CellEdit> m_before;
};

class CountsStep final : public QUndoCommand {
 public:
  CountsStep(EntryEdits& edits, AutomatonKind kind, Counts before, Counts after)
      : QUndoCommand(kind == AutomatonKind::Mealy ? qtr("изменение размеров автомата Мили")
                                                  : qtr("изменение размеров автомата Мура")),
        m_edits(edits),
        m_kind(kind),
        m_before(before),
        m_after(after) {}
  int id() const override { return countsStepId(m_kind); }
  bool mergeWith(const QUndoCommand* other) override {
    if (other->id() != id()) return false;
    m_after = static_cast<const CountsStep*>(other)->m_after;
    setObsolete(m_after == m_before);
    return true;
  }
  void redo() override { m_edits.applyCounts(m_kind, m_after); }
  void undo() override { m_edits.applyCounts(m_kind, m_before); }

 private:
  EntryEdits& m_edits;
  AutomatonKind m_kind;
  Counts m_before;
  Counts m_after;
};

class DirectionStep final : public QUndoCommand {
 public:
  DirectionStep(EntryEdits& edits, AutomatonKind before, AutomatonKind after)
      : QUndoCommand(qtr("смена направления преобразования")),
        m_edits(edits),
        m_before(before),
        m_after(after) {}
  void redo() override { m_edits.applyDirection(m_after); }
  void undo() override { m_edits.applyDirection(m_before); }

 private:
  EntryEdits& m_edits;
  AutomatonKind m_before;
  AutomatonKind m_after;
};

// A change of whole tables, made before the step is pushed.
class StateStep final : public QUndoCommand {
 public:
  StateStep(EntryEdits& edits, EntryEdits::State before, EntryEdits::State after,
            const QString& name)
      : QUndoCommand(name),
        m_edits(edits),
        m_before(std::move(before)),
        m_after(std::move(after)) {}
  void redo() override {
    if (m_done) {
      m_done = false;
      return;
    }
    m_edits.restore(m_after);
  }
  void undo() override { m_edits.restore(m_before); }

 private:
  EntryEdits& m_edits;
  EntryEdits::State m_before;
  EntryEdits::State m_after;
  bool m_done = true;  // the first redo finds the change made
};

}  // namespace

EntryEdits::EntryEdits(const Target& target, QObject* parent)
    : QObject(parent), m_target(target), m_stack(this) {
  // As office programs do: a step of a whole 255 x 255 table keeps some
  // megabytes, and a long session must not grow without end.
  m_stack.setUndoLimit(UndoLimit);
}

void EntryEdits::setEntered(AutomatonKind kind) {
  m_entered = kind;
  const bool mealy = kind == AutomatonKind::Mealy;
  (mealy ? m_target.mealyToMoore : m_target.mooreToMealy).setChecked(true);
  m_target.mealySide.setActive(mealy);
  m_target.mooreSide.setActive(!mealy);
}

void EntryEdits::editCells(StringGrid& grid, const std::vector<CellEdit>& edits,
                           const QString& name) {
  m_stack.push(new CellsStep(*this, grid, edits, name));
}

void EntryEdits::changeCounts(AutomatonKind kind) {
  const Counts before =
      kind == AutomatonKind::Mealy ? m_target.mealy.counts() : m_target.moore.counts();
  const Counts after = kind == AutomatonKind::Mealy ? m_target.mealySide.shownCounts()
                                                    : m_target.mooreSide.shownCounts();
  if (before == after) return;
  m_stack.push(new CountsStep(*this, kind, before, after));
}

void EntryEdits::clear(AutomatonKind kind) {
  State before = state();
  if (kind == AutomatonKind::Mealy) {
    m_target.mealy.clear();
    m_target.mealySide.show(m_target.mealy);
  } else {
    m_target.moore.clear();
    m_target.mooreSide.show(m_target.moore);
  }
  recordReplacement(std::move(before), kind == AutomatonKind::Mealy
                                           ? qtr("очистка таблиц автомата Мили")
                                           : qtr("очистка таблицы автомата Мура"));
  emit changed(EntryChange::Table);
}

void EntryEdits::directionClicked() {
  const AutomatonKind now =
      m_target.mealyToMoore.isChecked() ? AutomatonKind::Mealy : AutomatonKind::Moore;
  if (now == m_entered) return;
  m_stack.push(new DirectionStep(*this, m_entered, now));
}

EntryEdits::State EntryEdits::state() const {
  return {m_entered, m_target.mealySide.snapshot(m_target.mealy),
          m_target.mooreSide.snapshot(m_target.moore), m_file};
}

void EntryEdits::setFile(const QString& path) {
  m_file = {path, m_entered};
  emit fileChanged();
}

void EntryEdits::recordReplacement(State before, const QString& name) {
  m_stack.push(new StateStep(*this, std::move(before), state(), name));
}

void EntryEdits::restore(const State& state) {
  m_target.mealySide.restore(state.mealy, m_target.mealy);
  m_target.mooreSide.restore(state.moore, m_target.moore);
  setEntered(state.entered);
  m_file = state.file;
  emit changed(EntryChange::Table);
  emit fileChanged();
}

void EntryEdits::applyCounts(AutomatonKind kind, const Counts& counts) {
  if (kind == AutomatonKind::Mealy) {
    m_target.mealySide.setCounts(counts, m_target.mealy);
  } else {
    m_target.mooreSide.setCounts(counts, m_target.moore);
  }
  emit changed(EntryChange::Table);
}

void EntryEdits::applyDirection(AutomatonKind kind) {
  setEntered(kind);
  emit changed(EntryChange::Direction);
}

void EntryEdits::applyCells(StringGrid& grid, const std::vector<CellEdit>& edits, bool showThem) {
  grid.applyEdits(edits);
  if (showThem && !edits.empty()) grid.setCursorCell(edits.front().at.col, edits.front().at.row);
  emit changed(EntryChange::Cells);
}

}  // namespace kviral
