#include "model/conversion.h"

namespace kviral {

namespace {

// A table over (state 0..S, output 0..O).
template <typename T>
class PairTable {
 public:
  PairTable(int states, int outputs)
      : m_outputs(outputs + 1),
        m_cells((static_cast<std::size_t>(states) + 1) * (static_cast<std::size_t>(outputs) + 1)) {}
  T& operator()(int state, int output) {
    return m_cells[static_cast<std::size_t>(state) * static_cast<std::size_t>(m_outputs) +
                   static_cast<std::size_t>(output)];
  }

 private:
  int m_outputs;
  std::vector<T> m_cells;
};

}  // namespace

// One scan of the table records which (state, output) combinations are
// entered, which gives the order of testing every combination against the
// whole table at a fraction of the cost.
std::optional<std::vector<StatePair>> statePairs(const MealyAutomaton& source,
                                                 MealyToMooreTrace* trace) {
  if (trace) *trace = {};
  const int states = source.stateCount();
  const int inputs = source.inputCount();
  const int outputs = source.outputCount();

  PairTable<Number> entered(states, outputs);
  bool anyStays = false;  // a cell without next state
  for (int q = 1; q <= states; ++q) {
    for (const MealyCell cell : source.row(q)) {
      if (cell.next != 0) {
        entered(cell.next, cell.output) = 1;
      } else {
        anyStays = true;
      }
    }
  }

  std::vector<StatePair> pairs;
  PairTable<Number> listed(states, outputs);
  auto add = [&](int state, int output, PairSource why, int input) {
    if (listed(state, output) != 0) return true;
    if (static_cast<int>(pairs.size()) >= MaxTableSize) {
      if (trace) trace->tooMany = true;
      return false;
    }
    listed(state, output) = 1;
    const StatePair pair{static_cast<Number>(state), static_cast<Number>(output)};
    pairs.push_back(pair);
    if (trace) trace->pairs.push_back({pair, why, static_cast<Number>(input)});
    return true;
  };

  for (int s = 1; s <= states; ++s) {
    bool any = false;
    for (int o = 0; o <= outputs; ++o) {
      if (entered(s, o) == 0) continue;
      any = true;
      if (!add(s, o, PairSource::Entered, 0)) return std::nullopt;
    }
    if (!any && !add(s, 0, PairSource::NotEntered, 0)) return std::nullopt;
  }
  // Undefined next state: the Moore side needs a state that stays and emits
  // the cell's output; cells with no output at all first.
  if (!anyStays) return pairs;
  for (const bool withOutput : {false, true}) {
    for (int x = 1; x <= inputs; ++x) {
      for (int q = 1; q <= states; ++q) {
        const MealyCell cell = source.cell(q, x);
        if (cell.next == 0 && (cell.output != 0) == withOutput &&
            !add(q, cell.output, PairSource::NoNextState, x)) {
          return std::nullopt;
        }
      }
    }
  }
  return pairs;
}

std::optional<MooreAutomaton> mealyToMoore(const MealyAutomaton& source, MealyToMooreTrace* trace) {
  if (trace) *trace = {};
  if (!source.isSized()) return std::nullopt;
  const std::optional<std::vector<StatePair>> pairs = statePairs(source, trace);
  if (!pairs) return std::nullopt;

  const int states = source.stateCount();
  const int inputs = source.inputCount();
  const int outputs = source.outputCount();
  MooreAutomaton target;
  target.resize({static_cast<int>(pairs->size()), inputs, outputs});

  // The Moore state of each pair, and the Moore states that stand for each
  // Mealy state by ascending output.
  PairTable<Number> mooreState(states, outputs);
  for (std::size_t k = 0; k < pairs->size(); ++k) {
    const StatePair pair = (*pairs)[k];
    mooreState(pair.state, pair.output) = static_cast<Number>(k + 1);
    target.setMark(static_cast<int>(k + 1), pair.output);
  }
  struct Member {
    int mooreState;
    int output;
  };
  std::vector<Member> members;  // by Mealy state, then ascending output
  std::vector<std::size_t> firstMember(static_cast<std::size_t>(states + 2));
  members.reserve(pairs->size());
  for (int q = 1; q <= states; ++q) {
    firstMember[q] = members.size();
    for (int o = 0; o <= outputs; ++o) {
      if (const int m = mooreState(q, o); m != 0) members.push_back({m, o});
    }
  }
  firstMember[states + 1] = members.size();

  for (int q = 1; q <= states; ++q) {
    const std::span<const MealyCell> row = source.row(q);
    for (int x = 1; x <= inputs; ++x) {
      const MealyCell cell = row[static_cast<std::size_t>(x - 1)];
      // No next state means staying in q; with an output the Moore side
      // must still emit it, so only a self-loop without output may vanish.
      const bool stays = cell.next == 0 && cell.output != 0;
      const int to = mooreState(cell.next != 0 ? cell.next : q, cell.output);
      for (std::size_t m = firstMember[q]; m < firstMember[q + 1]; ++m) {
        const Member& member = members[m];
        const bool selfLoopDropped = member.mooreState == to && (member.output == 0 || stays);
        target.setNext(member.mooreState, x, selfLoopDropped ? 0 : to);
      }
    }
  }
  return target;
}

namespace {

// The cells of the Mealy form; Traced records each one, and without it the
// recording is compiled out of the loop.
template <bool Traced>
void takeOutputs(const MooreAutomaton& source, MealyAutomaton& target, MooreToMealyTrace* trace) {
  for (int q = 1; q <= source.stateCount(); ++q) {
    if constexpr (Traced) trace->marks.push_back(source.mark(q));
    for (int x = 1; x <= source.inputCount(); ++x) {
      const Number next = source.next(q, x);
      const Number output = source.stepOutput(q, x);
      target.setCell(q, x, next, output);
      if constexpr (Traced) {
        trace->cells.push_back({next, output, next != 0 ? next : static_cast<Number>(q)});
      }
    }
  }
}

}  // namespace

std::optional<MealyAutomaton> mooreToMealy(const MooreAutomaton& source, MooreToMealyTrace* trace) {
  if (trace) *trace = {};
  if (!source.isSized()) return std::nullopt;
  MealyAutomaton target;
  target.resize(source.counts());
  if (trace) {
    trace->counts = source.counts();
    takeOutputs<true>(source, target, trace);
  } else {
    takeOutputs<false>(source, target, nullptr);
  }
  return target;
}

}  // namespace kviral
