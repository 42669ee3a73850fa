#include "model/equivalence.h"

#include <algorithm>

#include "model/word.h"

namespace kviral {

namespace {

template <typename First, typename Second>
Equivalence compare(const First& first, const Second& second) {
  Equivalence result;
  const int inputs = first.inputCount();
  if (inputs != second.inputCount()) {
    result.comparable = false;
    result.equivalent = false;
    return result;
  }
  // Pair (p, q) is node (p - 1) * width + (q - 1); a state count of 0 still
  // has state 1, where every step stays.
  const int width = std::max(second.stateCount(), 1);
  const auto nodes = static_cast<std::size_t>(std::max(first.stateCount(), 1) * width);
  constexpr int Unseen = -1;
  std::vector<int> parent(nodes, Unseen);
  std::vector<int> inputFrom(nodes, 0);  // the last symbol of the word reaching the node
  std::vector<int> queue;
  queue.reserve(nodes);
  parent[0] = 0;
  queue.push_back(0);

  for (std::size_t head = 0; head < queue.size(); ++head) {
    const int node = queue[head];
    const int p = node / width + 1;
    const int q = node % width + 1;
    for (int x = 1; x <= inputs; ++x) {
      const Step a = stepOf(first, p, x);
      const Step b = stepOf(second, q, x);
      if (a.output != b.output) {
        std::vector<int> word{x};
        for (int n = node; n != 0; n = parent[n]) word.push_back(inputFrom[n]);
        std::reverse(word.begin(), word.end());
        result.equivalent = false;
        result.outputs = {answer(first, word), answer(second, word)};
        result.word = std::move(word);
        return result;
      }
      const int next = (a.state - 1) * width + (b.state - 1);
      if (parent[next] == Unseen) {
        parent[next] = node;
        inputFrom[next] = x;
        queue.push_back(next);
      }
    }
  }
  return result;
}

}  // namespace

Equivalence checkEquivalence(const MealyAutomaton& first, const MealyAutomaton& second) {
  return compare(first, second);
}
Equivalence checkEquivalence(const MealyAutomaton& first, const MooreAutomaton& second) {
  return compare(first, second);
}
Equivalence checkEquivalence(const MooreAutomaton& first, const MealyAutomaton& second) {
  return compare(first, second);
}
Equivalence checkEquivalence(const MooreAutomaton& first, const MooreAutomaton& second) {
  return compare(first, second);
}

Equivalence checkEquivalence(const AnyAutomaton& first, const AnyAutomaton& second) {
  return std::visit([](const auto& a, const auto& b) { return compare(a, b); }, first, second);
}

}  // namespace kviral
