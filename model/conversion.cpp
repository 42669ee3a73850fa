#include "model/conversion.h"

namespace kviral {

namespace {

template <typename T>
using TByState = std::array<T, MaxTableSize + 1>;

// Index of the pair (state, output) in a list, 0 when absent. Both numbers
// are at most 33, so the table covers every value a cell can hold.
using TPairIndex = TByState<TByState<TNumber>>;

// The tables are read directly for speed; one valid lookup then leaves the
// source's Status as reading it cell by cell through the lookups would (0).
void ReportRead(const TAutomaton& Source) {
  if (Source.GetStateCount() != 0 && Source.GetInputCount() != 0) Source.NextState(1, 1);
}

}  // namespace

// --- TStatePairList -------------------------------------------------------------

void TStatePairList::ClearPairs() {
  Pairs = {};
  Count = 0;
}

int TStatePairList::FindPair(TNumber State, TNumber Output) const {
  for (int i = 1; i <= Count; ++i) {
    if (Pairs[i].State == State && Pairs[i].Output == Output) return i;
  }
  return -1;
}

int TStatePairList::AddPair(TNumber State, TNumber Output) {
  const int found = FindPair(State, Output);
  if (found > 0) return found;
  if (Count >= MaxTableSize) return -1;
  ++Count;
  Pairs[Count] = {State, Output};
  return Count;
}

int TStatePairList::GetPair(int Index, TNumber& State, TNumber& Output) const {
  if (Index < 1 || Index > Count) return -1;
  State = Pairs[Index].State;
  Output = Pairs[Index].Output;
  return 0;
}

// --- Conversions ------------------------------------------------------------------

namespace {

// Pairs are numbered by Mealy state, then by the entering output (0 first); a
// state nothing enters gets (state, 0). The pairs that undefined cells need
// come last, input-major. One scan of the table records which (state, output)
// combinations are entered, so the order is that of testing every
// combination against the whole table, at a fraction of the cost.
// O(S * I + S * O).
int CollectPairs(const TMealyAutomaton& Source, TStatePairList& List) {
  List.ClearPairs();
  const int states = Source.GetStateCount();
  const int inputs = Source.GetInputCount();
  const int outputs = Source.GetOutputCount();
  const TMealyCells& cells = Source.GetCells();

  TByState<TByState<bool>> entered{};
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      const TMealyCell cell = cells[x][q];
      // Values stored under a larger size match no (state, output) in range.
      if (cell.Next != 0 && cell.Next <= states && cell.Output <= outputs) {
        entered[cell.Next][cell.Output] = true;
      }
    }
  }

  TPairIndex present{};
  auto add = [&](int state, int output) {
    if (present[state][output] != 0) return true;  // AddPair would find it
    const int index = List.AddPair(static_cast<TNumber>(state), static_cast<TNumber>(output));
    if (index < 0) return false;
    present[state][output] = static_cast<TNumber>(index);
    return true;
  };

  for (int s = 1; s <= states; ++s) {
    bool any = false;
    for (int o = 0; o <= outputs; ++o) {
      if (!entered[s][o]) continue;
      any = true;
      if (!add(s, o)) return -1;
    }
    if (!any && !add(s, 0)) return -1;
  }
  // Undefined next state: the Moore side needs a state that stays and emits
  // the cell's output; cells with no output at all first.
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      const TMealyCell cell = cells[x][q];
      if (cell.Next == 0 && cell.Output == 0 && !add(q, 0)) return -1;
    }
  }
  for (int x = 1; x <= inputs; ++x) {
    for (int q = 1; q <= states; ++q) {
      const TMealyCell cell = cells[x][q];
      if (cell.Next == 0 && cell.Output != 0 && !add(q, cell.Output)) return -1;
    }
  }
  return 0;
}

}  // namespace

int BuildStatePairs(const TMealyAutomaton& Source, TStatePairList& List) {
  const int result = CollectPairs(Source, List);
  ReportRead(Source);
  return result;
}

// O(S * I + pairs * I).
int MealyToMoore(const TMealyAutomaton& Source, TMooreAutomaton& Target) {
  if (!Source.IsSized()) return -1;
  TStatePairList list;
  if (BuildStatePairs(Source, list) < 0) return -1;

  const TNumber states = Source.GetStateCount();
  TNumber pairCount = static_cast<TNumber>(list.PairCount());
  TNumber inputs = Source.GetInputCount();
  TNumber outputs = Source.GetOutputCount();
  const TMealyCells& cells = Source.GetCells();
  Target.Init();
  Target.SetSize(pairCount, inputs, outputs);

  // The Moore states that stand for each Mealy state, by ascending output.
  TPairIndex index{};
  struct TMember {
    TNumber MooreState;
    TNumber Output;
  };
  TByState<std::array<TMember, MaxTableSize + 1>> members{};
  TByState<int> memberCount{};
  for (int k = 1; k <= pairCount; ++k) {
    TNumber state = 0;
    TNumber output = 0;
    list.GetPair(k, state, output);
    index[state][output] = static_cast<TNumber>(k);
    Target.SetStateOutput(static_cast<TNumber>(k), output);
  }
  for (int q = 1; q <= states; ++q) {
    for (int o = 0; o <= outputs; ++o) {
      if (index[q][o] != 0) members[q][memberCount[q]++] = {index[q][o], static_cast<TNumber>(o)};
    }
  }

  for (TNumber q = 1; q <= states; ++q) {
    for (TNumber x = 1; x <= inputs; ++x) {
      TNumber next = cells[x][q].Next;
      const TNumber out = cells[x][q].Output;
      // No next state means staying in q; with an output the Moore side
      // must still emit it, so only a self-loop without output may vanish.
      bool stays = false;
      if (next == 0) {
        next = q;
        stays = out != 0;
      }
      // A cell holding values stored under a larger size has no pair; its
      // Moore transitions stay undefined.
      const TNumber target = index[next][out];
      if (target == 0) continue;
      for (int m = 0; m < memberCount[q]; ++m) {
        const TNumber e = members[q][m].MooreState;
        const bool selfLoopDropped = e == target && (members[q][m].Output == 0 || stays);
        Target.SetNextState(e, x, selfLoopDropped ? 0 : target);
      }
    }
  }
  return 0;
}

// O(S * I).
int MooreToMealy(const TMooreAutomaton& Source, TMealyAutomaton& Target) {
  if (!Source.IsSized()) return -1;
  TNumber states = Source.GetStateCount();
  TNumber inputs = Source.GetInputCount();
  TNumber outputs = Source.GetOutputCount();
  const TMooreOutputs& marks = Source.GetOutputs();
  const TMooreTransitions& transitions = Source.GetTransitions();
  Target.Init();
  Target.SetSize(states, inputs, outputs);
  for (TNumber x = 1; x <= inputs; ++x) {
    for (TNumber q = 1; q <= states; ++q) {
      // The Moore output of a step is the mark of the state reached (or of
      // q itself when the transition is undefined): it moves onto the cell.
      const TNumber next = transitions[x][q];
      Target.SetCell(q, x, next, marks[next != 0 ? next : q]);
    }
  }
  ReportRead(Source);
  return 0;
}

}  // namespace kviral
