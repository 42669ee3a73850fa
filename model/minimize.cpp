#include "model/minimize.h"

#include <algorithm>
#include <cstring>
#include <queue>
#include <vector>

namespace kviral {

namespace {

// Rows of one byte per input, kept state by state: rows[q] for states 1..S.
class StateRows {
 public:
  StateRows(int states, int inputs)
      : m_width(static_cast<std::size_t>(inputs)),
        m_bytes(static_cast<std::size_t>(states + 1) * m_width) {}

  Number* operator[](int state) { return &m_bytes[static_cast<std::size_t>(state) * m_width]; }
  const Number* operator[](int state) const {
    return &m_bytes[static_cast<std::size_t>(state) * m_width];
  }
  bool same(const Number* a, const Number* b) const {
    return m_width == 0 || std::memcmp(a, b, m_width) == 0;
  }
  std::size_t width() const { return m_width; }

 private:
  std::size_t m_width;
  std::vector<Number> m_bytes;
};

// The pass loop of the refinement. classOf holds the starting classes and
// rows the starting signatures; next[q] the successors (undefined = q).
struct Refinement {
  Refinement(int stateCount, int inputs)
      : states(stateCount),
        classOf(stateCount + 1),
        rows(stateCount, inputs),
        next(stateCount, inputs) {}

  // Refines until a pass leaves classes and signatures as they were; then
  // rows[q] holds the classes of q's successors.
  void run() {
    orderByClass();
    if (trace) trace->start.assign(classOf.begin() + 1, classOf.end());
    for (bool first = true;; first = false) {
      previous.assign(classOf.begin(), classOf.end());
      refineClasses();
      const bool unchanged = classOf == previous;
      // From the second pass on, unchanged classes mean unchanged
      // signatures too; only the first pass compares them with the
      // starting ones.
      if (first && unchanged) {
        bool sameRows = true;
        for (int q = 1; q <= states; ++q) sameRows = mapRow(q) && sameRows;
        if (sameRows) break;
        continue;
      }
      if (unchanged) break;
      // A class of one state never splits again: its row is not needed
      // until the end, but for the reader of a trace.
      for (int q = 1; q <= states; ++q) {
        if (classStart[classOf[q] + 1] - classStart[classOf[q]] > 1) mapRow(q);
      }
      if (trace) {
        for (int q = 1; q <= states; ++q) mapRow(q);
      }
    }
    for (int q = 1; q <= states; ++q) mapRow(q);
  }

  int states;
  int classCount = 0;
  MinimizationTrace* trace = nullptr;
  std::vector<Number> classOf;  // by state 1..S
  StateRows rows;
  StateRows next;
  // Working space kept from pass to pass: the classes before the pass, the
  // states ordered by class (ascending within a class) and where each
  // class begins in that order, with one entry past the last.
  std::vector<Number> previous;
  std::vector<int> byClass;
  std::vector<int> classStart;
  std::vector<int> insertAt;
  std::vector<int> distinct;

  // rows[q] := the classes of q's successors; true when that changed nothing.
  bool mapRow(int q) {
    // Pointers taken once: a store through Number (a char type) would make
    // the compiler reload every vector's storage in the loop.
    Number* row = rows[q];
    const Number* successors = next[q];
    const Number* classes = classOf.data();
    const std::size_t width = rows.width();
    bool same = true;
    for (std::size_t x = 0; x < width; ++x) {
      const Number mapped = classes[successors[x]];
      same = same && row[x] == mapped;
      row[x] = mapped;
    }
    return same;
  }

  // Splits every class by the rows of its states, then orders the states by
  // their new classes. New classes are numbered
  // by old class, then by first appearance of the row among the states of
  // that old class (ascending).
  void refineClasses() {
    if (trace) {
      MinimizationPass& pass = trace->passes.emplace_back();
      pass.signatures.assign(rows[1], rows[1] + static_cast<std::size_t>(states) * rows.width());
    }
    int fresh = 0;
    for (int c = 1; c <= classCount; ++c) {
      // A class of one state stays whole, whatever its row.
      if (classStart[c + 1] - classStart[c] == 1) {
        classOf[byClass[classStart[c]]] = static_cast<Number>(++fresh);
        continue;
      }
      distinct.clear();  // a state of each new class of the current one
      for (int k = classStart[c]; k < classStart[c + 1]; ++k) {
        const int q = byClass[k];
        auto found = std::find_if(distinct.begin(), distinct.end(),
                                  [&](int d) { return rows.same(rows[d], rows[q]); });
        if (found == distinct.end()) found = distinct.insert(distinct.end(), q);
        classOf[q] = static_cast<Number>(fresh + 1 + (found - distinct.begin()));
      }
      fresh += static_cast<int>(distinct.size());
    }
    classCount = fresh;
    orderByClass();
    if (trace) trace->passes.back().classes.assign(classOf.begin() + 1, classOf.end());
  }

  // A counting sort of the states by class.
  void orderByClass() {
    classStart.assign(static_cast<std::size_t>(classCount) + 2, 0);
    for (int q = 1; q <= states; ++q) ++classStart[classOf[q] + 1];
    for (int c = 1; c <= classCount + 1; ++c) classStart[c] += classStart[c - 1];
    byClass.resize(static_cast<std::size_t>(states));
    insertAt.assign(classStart.begin(), classStart.end());
    for (int q = 1; q <= states; ++q) byClass[insertAt[classOf[q]]++] = q;
  }
};

// Drops states (other than 1) that no other state enters, the highest first,
// until none is left. Table gives next(q, x) as a reference and moves a
// state's whole row down (move(from, to)). When tracing, classAt[q] is the
// class state q of the table stands for; it follows the removals, which are
// added to removed.
// Each removal only lowers the entries of the states it entered, so the
// entries are counted once and the states renumbered once at the end: the
// order of removal is that of removing and renumbering one at a time, as
// renumbering keeps the order of the states. O(S * I + S log S).
template <typename Table>
void removeOrphans(Table& table, int& states, int inputs, std::vector<Number>* classAt,
                   std::vector<Number>* removed) {
  const auto size = static_cast<std::size_t>(states) + 1;
  std::vector<int> entries(size);  // transitions from other states into each
  for (int q = 1; q <= states; ++q) {
    for (int x = 1; x <= inputs; ++x) {
      const Number n = table.next(q, x);
      if (n != q && n != 0) ++entries[n];
    }
  }
  std::priority_queue<int> orphans;  // the highest on top
  for (int q = 2; q <= states; ++q) {
    if (entries[q] == 0) orphans.push(q);
  }
  if (orphans.empty()) return;

  std::vector<bool> gone(size);
  while (!orphans.empty()) {
    const int orphan = orphans.top();
    orphans.pop();
    gone[orphan] = true;
    if (removed) removed->push_back((*classAt)[orphan]);
    for (int x = 1; x <= inputs; ++x) {
      const Number n = table.next(orphan, x);
      if (n != orphan && n != 0 && --entries[n] == 0 && n != 1) orphans.push(n);
    }
  }
  // No state left enters a removed one.
  std::vector<Number> renumbered(size);
  int kept = 0;
  for (int q = 1; q <= states; ++q) {
    if (!gone[q]) renumbered[q] = static_cast<Number>(++kept);
  }
  for (int q = 1; q <= states; ++q) {
    if (gone[q]) continue;
    for (int x = 1; x <= inputs; ++x) {
      Number& n = table.next(q, x);
      n = renumbered[n];
    }
    if (renumbered[q] != q) table.move(q, renumbered[q]);
    if (classAt) (*classAt)[renumbered[q]] = (*classAt)[q];
  }
  if (classAt) classAt->resize(static_cast<std::size_t>(kept) + 1);
  states = kept;
}

// The merged tables of a minimised automaton, by new state.
struct MergedTable {
  MergedTable(int states, int inputs)
      : m_inputs(inputs),
        nexts(static_cast<std::size_t>((states + 1) * inputs)),
        outputs(nexts.size()),
        marks(static_cast<std::size_t>(states + 1)) {}

  Number& next(int q, int x) { return nexts[index(q, x)]; }
  Number& output(int q, int x) { return outputs[index(q, x)]; }
  void move(int from, int to) {
    marks[to] = marks[from];
    for (int x = 1; x <= m_inputs; ++x) {
      next(to, x) = next(from, x);
      output(to, x) = output(from, x);
    }
  }

  int m_inputs;
  std::vector<Number> nexts;
  std::vector<Number> outputs;
  std::vector<Number> marks;

 private:
  std::size_t index(int q, int x) const { return static_cast<std::size_t>(q * m_inputs + x - 1); }
};

// Removes the orphans of merged, recording them and the mapping of the old
// states when tracing.
template <typename Table>
void removeOrphansTraced(Table& merged, int& classCount, int inputs,
                         const std::vector<Number>& classOf, MinimizationTrace* trace) {
  if (!trace) {
    removeOrphans(merged, classCount, inputs, nullptr, nullptr);
    return;
  }
  std::vector<Number> classAt(static_cast<std::size_t>(classCount + 1));
  for (std::size_t c = 0; c < classAt.size(); ++c) classAt[c] = static_cast<Number>(c);
  removeOrphans(merged, classCount, inputs, &classAt, &trace->removed);
  std::vector<Number> stateOfClass(classOf.size() + 1);
  for (std::size_t q = 1; q < classAt.size(); ++q)
    stateOfClass[classAt[q]] = static_cast<Number>(q);
  trace->newState.clear();
  for (std::size_t q = 1; q < classOf.size(); ++q)
    trace->newState.push_back(stateOfClass[classOf[q]]);
}

}  // namespace

MealyAutomaton minimize(const MealyAutomaton& automaton, MinimizationTrace* trace) {
  if (trace) *trace = {automaton.counts(), {}, {}, {}, {}};
  if (!automaton.isSized()) return automaton;
  const int states = automaton.stateCount();
  const int inputs = automaton.inputCount();

  Refinement refinement(states, inputs);
  refinement.trace = trace;
  refinement.classCount = 1;
  for (int q = 1; q <= states; ++q) {
    refinement.classOf[q] = 1;
    for (int x = 1; x <= inputs; ++x) {
      const MealyCell cell = automaton.cell(q, x);
      refinement.rows[q][x - 1] = cell.output;
      refinement.next[q][x - 1] = cell.next != 0 ? cell.next : static_cast<Number>(q);
    }
  }
  refinement.run();

  // States of one class agree; the highest-numbered one is written last.
  int classCount = refinement.classCount;
  MergedTable merged(classCount, inputs);
  for (int q = 1; q <= states; ++q) {
    const int c = refinement.classOf[q];
    for (int x = 1; x <= inputs; ++x) {
      merged.next(c, x) = refinement.rows[q][x - 1];
      merged.output(c, x) = automaton.output(q, x);
    }
  }
  removeOrphansTraced(merged, classCount, inputs, refinement.classOf, trace);

  MealyAutomaton minimal;
  minimal.resize({classCount, inputs, automaton.outputCount()});
  for (int q = 1; q <= classCount; ++q) {
    for (int x = 1; x <= inputs; ++x) minimal.setCell(q, x, merged.next(q, x), merged.output(q, x));
  }
  return minimal;
}

MooreAutomaton minimize(const MooreAutomaton& automaton, MinimizationTrace* trace) {
  if (trace) *trace = {automaton.counts(), {}, {}, {}, {}};
  if (!automaton.isSized()) return automaton;
  const int states = automaton.stateCount();
  const int inputs = automaton.inputCount();

  // Classes start from the marks, in order of first appearance; signatures
  // from the marks of the successors.
  Refinement refinement(states, inputs);
  refinement.trace = trace;
  std::vector<Number> classOfMark(MaxTableSize + 1);
  for (int q = 1; q <= states; ++q) {
    Number& c = classOfMark[automaton.mark(q)];
    if (c == 0) c = static_cast<Number>(++refinement.classCount);
    refinement.classOf[q] = c;
    for (int x = 1; x <= inputs; ++x) {
      const Number n = automaton.next(q, x);
      refinement.rows[q][x - 1] = automaton.stepOutput(q, x);
      refinement.next[q][x - 1] = n != 0 ? n : static_cast<Number>(q);
    }
  }
  refinement.run();

  int classCount = refinement.classCount;
  MergedTable merged(classCount, inputs);
  for (int q = 1; q <= states; ++q) {
    const int c = refinement.classOf[q];
    merged.marks[c] = automaton.mark(q);
    for (int x = 1; x <= inputs; ++x) merged.next(c, x) = refinement.rows[q][x - 1];
  }
  removeOrphansTraced(merged, classCount, inputs, refinement.classOf, trace);

  MooreAutomaton minimal;
  minimal.resize({classCount, inputs, automaton.outputCount()});
  for (int q = 1; q <= classCount; ++q) {
    minimal.setMark(q, merged.marks[q]);
    for (int x = 1; x <= inputs; ++x) minimal.setNext(q, x, merged.next(q, x));
  }
  return minimal;
}

}  // namespace kviral
