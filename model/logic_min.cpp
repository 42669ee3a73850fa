#include "model/logic_min.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

namespace kviral {

namespace {

std::uint64_t allBits(int variables) {
  return variables >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << variables) - 1;
}

struct CubeHash {
  std::size_t operator()(const Cube& cube) const {
    return std::hash<std::uint64_t>{}(cube.mask * 0x9E3779B97F4A7C15ULL ^ cube.value);
  }
};

// A set of indices (on-points or primes) as bits.
class Bits {
 public:
  explicit Bits(std::size_t size = 0) : m_words((size + 63) / 64, 0) {}
  void set(std::size_t i) { m_words[i / 64] |= std::uint64_t{1} << (i % 64); }
  void reset(std::size_t i) { m_words[i / 64] &= ~(std::uint64_t{1} << (i % 64)); }
  bool has(std::size_t i) const { return ((m_words[i / 64] >> (i % 64)) & 1) != 0; }
  // |this & other & within|
  int countCommon(const Bits& other, const Bits& within) const {
    int count = 0;
    for (std::size_t w = 0; w < m_words.size(); ++w)
      count += std::popcount(m_words[w] & other.m_words[w] & within.m_words[w]);
    return count;
  }
  // (this & within) is a subset of other.
  bool subsetOf(const Bits& other, const Bits& within) const {
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      if ((m_words[w] & within.m_words[w] & ~other.m_words[w]) != 0) return false;
    }
    return true;
  }
  // The first index in this, a and b; size() when none.
  std::size_t firstCommon(const Bits& a, const Bits& b, std::size_t size) const {
    for (std::size_t w = 0; w < m_words.size(); ++w) {
      const std::uint64_t word = m_words[w] & a.m_words[w] & b.m_words[w];
      if (word != 0) return w * 64 + static_cast<std::size_t>(std::countr_zero(word));
    }
    return size;
  }
  void removeAll(const Bits& other) {
    for (std::size_t w = 0; w < m_words.size(); ++w) m_words[w] &= ~other.m_words[w];
  }
  void addAll(const Bits& other) {
    for (std::size_t w = 0; w < m_words.size(); ++w) m_words[w] |= other.m_words[w];
  }
  bool operator==(const Bits&) const = default;

 private:
  std::vector<std::uint64_t> m_words;
};

// Products weigh more than any number of literals a cover can have.
constexpr long long ProductWeight = 1 << 20;
// Beyond this many search nodes the cover found so far is kept unproved.
constexpr long long NodeBudget = 5'000;
// Subgradient steps for the Lagrangian bound: many at the root, a few at
// every other node, where the prices start near right.
constexpr int RootLagrangianRounds = 200;
constexpr int LagrangianRounds = 10;

// The unate covering problem of the on-points by the primes, solved by
// branch and bound with the classic reductions at every node: essential
// primes, dominated primes (a prime holding no more than a cheaper one)
// and dominated points (a point whose every prime holds another point).
class CoverSearch {
 public:
  CoverSearch(const std::vector<Cube>& primes, const std::vector<std::uint64_t>& on)
      : m_primes(primes),
        m_rowsOf(primes.size(), Bits(on.size())),
        m_colsOf(on.size(), Bits(primes.size())),
        m_pointsOf(primes.size()),
        m_primesOf(on.size()),
        m_price(on.size(), 0.0) {
    for (std::size_t p = 0; p < primes.size(); ++p) {
      for (std::size_t i = 0; i < on.size(); ++i) {
        if (!primes[p].contains(on[i])) continue;
        m_rowsOf[p].set(i);
        m_colsOf[i].set(p);
        m_pointsOf[p].push_back(i);
        m_primesOf[i].push_back(p);
      }
    }
  }

  // A cover already known (the heuristic's): the search looks only for a
  // cheaper one.
  void setBound(long long cost) { m_bestCost = cost; }
  bool found() const { return !m_best.empty(); }

  // False when the budget ran out before the best cover was proved.
  bool run() {
    Node node{Bits(m_colsOf.size()), Bits(m_primes.size()), {}, 0};
    for (std::size_t i = 0; i < m_colsOf.size(); ++i) node.rows.set(i);
    for (std::size_t p = 0; p < m_primes.size(); ++p) node.cols.set(p);
    search(std::move(node));
    return m_nodes <= NodeBudget;
  }
  std::vector<Cube> best() const {
    std::vector<Cube> cubes;
    for (std::size_t p : m_best) cubes.push_back(m_primes[p]);
    return cubes;
  }

 private:
  struct Node {
    Bits rows;  // on-points not yet held
    Bits cols;  // primes still to choose from
    std::vector<std::size_t> chosen;
    long long cost;
  };

  long long costOf(std::size_t p) const { return ProductWeight + m_primes[p].literals(); }

  void choose(Node& node, std::size_t p) const {
    node.chosen.push_back(p);
    node.cost += costOf(p);
    node.rows.removeAll(m_rowsOf[p]);
    node.cols.reset(p);
  }

  // False when some point has no prime left.
  bool reduceNode(Node& node) const {
    for (bool changed = true; changed;) {
      changed = false;
      for (std::size_t i = 0; i < m_colsOf.size(); ++i) {
        if (!node.rows.has(i)) continue;
        const int count = m_colsOf[i].countCommon(node.cols, node.cols);
        if (count == 0) return false;
        if (count == 1) {
          choose(node, m_colsOf[i].firstCommon(node.cols, node.cols, m_primes.size()));
          changed = true;
        }
      }
      for (std::size_t p = 0; p < m_primes.size(); ++p) {
        if (!node.cols.has(p)) continue;
        const std::size_t row = m_rowsOf[p].firstCommon(node.rows, node.rows, m_colsOf.size());
        if (row == m_colsOf.size()) {
          node.cols.reset(p);
          continue;
        }
        // A prime that holds all p holds holds this row too.
        for (std::size_t q : m_primesOf[row]) {
          if (q == p || !node.cols.has(q) || costOf(q) > costOf(p)) continue;
          if (!m_rowsOf[p].subsetOf(m_rowsOf[q], node.rows)) continue;
          // Equal primes: keep the lower index only.
          if (costOf(q) == costOf(p) && q > p && m_rowsOf[q].subsetOf(m_rowsOf[p], node.rows))
            continue;
          node.cols.reset(p);
          changed = true;
          break;
        }
      }
      // Point j dominates point i when every prime left holding j holds i:
      // then i is held by whatever holds j. Only the points of j's first
      // prime can be dominated by j.
      for (std::size_t j = 0; j < m_colsOf.size(); ++j) {
        if (!node.rows.has(j)) continue;
        const std::size_t first = m_colsOf[j].firstCommon(node.cols, node.cols, m_primes.size());
        if (first == m_primes.size()) continue;
        for (std::size_t i : m_pointsOf[first]) {
          if (i == j || !node.rows.has(i) || !m_colsOf[j].subsetOf(m_colsOf[i], node.cols))
            continue;
          // Equal points: keep the lower index.
          if (j > i && m_colsOf[i].subsetOf(m_colsOf[j], node.cols)) continue;
          node.rows.reset(i);
        }
      }
    }
    return true;
  }

  // Products still needed at least: points no two of which share a prime.
  long long disjointBound(const Node& node) const {
    // Points with few primes first: they leave most room for others.
    std::vector<std::pair<int, std::size_t>> order;
    for (std::size_t i = 0; i < m_colsOf.size(); ++i) {
      if (node.rows.has(i)) order.emplace_back(m_colsOf[i].countCommon(node.cols, node.cols), i);
    }
    std::sort(order.begin(), order.end());
    Bits used(m_primes.size());
    long long count = 0;
    for (const auto& [size, i] : order) {
      if (m_colsOf[i].countCommon(used, node.cols) != 0) continue;
      used.addAll(m_colsOf[i]);
      ++count;
    }
    return count * ProductWeight;
  }

  // The Lagrangian relaxation of the covering problem, its multipliers (a
  // price per point) improved by subgradient steps: any prices give a lower
  // bound, and good ones come near the linear programme's, far above the
  // disjoint points' on the dense functions of 9 and 10 variables. The
  // prices carry over from node to node, where they are nearly right.
  long long lagrangianBound(const Node& node, long long target) {
    std::vector<std::size_t> rows;
    for (std::size_t i = 0; i < m_colsOf.size(); ++i) {
      if (node.rows.has(i)) rows.push_back(i);
    }
    std::vector<std::size_t> cols;
    for (std::size_t p = 0; p < m_primes.size(); ++p) {
      if (node.cols.has(p)) cols.push_back(p);
    }
    if (rows.empty()) return 0;
    std::vector<double> reduced(m_primes.size());
    std::vector<int> held(m_colsOf.size());
    double best = 0;
    double lambda = 2;
    int stale = 0;
    const int rounds = m_nodes == 1 ? RootLagrangianRounds : LagrangianRounds;
    for (int round = 0; round < rounds; ++round) {
      double value = 0;
      for (std::size_t i : rows) value += m_price[i];
      for (std::size_t i : rows) held[i] = 0;
      for (std::size_t p : cols) {
        auto cost = static_cast<double>(costOf(p));
        for (std::size_t i : m_pointsOf[p]) {
          if (node.rows.has(i)) cost -= m_price[i];
        }
        reduced[p] = cost;
        if (cost >= 0) continue;
        value += cost;
        for (std::size_t i : m_pointsOf[p]) ++held[i];
      }
      if (value > best + 1e-9) {
        best = value;
        stale = 0;
      } else if (++stale >= 5) {
        lambda /= 2;
        stale = 0;
      }
      if (best >= static_cast<double>(target)) break;
      double norm = 0;
      for (std::size_t i : rows) norm += static_cast<double>((1 - held[i]) * (1 - held[i]));
      if (norm == 0) break;  // the prices are optimal
      const double step = lambda * (static_cast<double>(target) - value) / norm;
      for (std::size_t i : rows) m_price[i] = std::max(0.0, m_price[i] + step * (1 - held[i]));
    }
    // Rounding the sums could only make the bound look higher: step down.
    return static_cast<long long>(std::floor(best)) - 1;
  }

  void search(Node node) {
    if (++m_nodes > NodeBudget) return;
    if (!reduceNode(node)) return;
    std::size_t pick = m_colsOf.size();
    int fewest = 0;
    for (std::size_t i = 0; i < m_colsOf.size(); ++i) {
      if (!node.rows.has(i)) continue;
      const int count = m_colsOf[i].countCommon(node.cols, node.cols);
      if (pick == m_colsOf.size() || count < fewest) {
        pick = i;
        fewest = count;
      }
    }
    if (pick == m_colsOf.size()) {
      if (node.cost < m_bestCost) {
        m_bestCost = node.cost;
        m_best = node.chosen;
      }
      return;
    }
    const long long room = m_bestCost - node.cost;
    const long long disjoint = disjointBound(node);
    if (disjoint >= room) return;
    // The Lagrangian bound costs a pass over the whole table per step; it is
    // tried only where the cheap bound comes near, as it rarely gains more
    // than a tenth on it.
    if (disjoint * 10 >= room * 8 && lagrangianBound(node, room) >= room) return;
    // The primes that hold most of what is left first, so that a good bound
    // comes early; each branch leaves the primes tried before it out.
    std::vector<std::size_t> options;
    for (std::size_t p = 0; p < m_primes.size(); ++p) {
      if (node.cols.has(p) && m_colsOf[pick].has(p)) options.push_back(p);
    }
    std::vector<int> gain(m_primes.size(), 0);
    for (std::size_t p : options) gain[p] = m_rowsOf[p].countCommon(node.rows, node.rows);
    std::sort(options.begin(), options.end(), [&](std::size_t a, std::size_t b) {
      if (gain[a] != gain[b]) return gain[a] > gain[b];
      return costOf(a) < costOf(b);
    });
    Node rest = node;
    for (std::size_t p : options) {
      Node branch = rest;
      choose(branch, p);
      search(std::move(branch));
      rest.cols.reset(p);
    }
  }

  const std::vector<Cube>& m_primes;
  std::vector<Bits> m_rowsOf;  // by prime: the on-points it holds
  std::vector<Bits> m_colsOf;  // by on-point: the primes holding it
  // The same as lists, for the loops that would otherwise try every index.
  std::vector<std::vector<std::size_t>> m_pointsOf;
  std::vector<std::vector<std::size_t>> m_primesOf;
  std::vector<double> m_price;  // by on-point, kept across nodes
  std::vector<std::size_t> m_best;
  long long m_bestCost = std::numeric_limits<long long>::max();
  long long m_nodes = 0;
};

}  // namespace

int Cover::literals() const {
  int count = 0;
  for (const Cube& cube : cubes) count += cube.literals();
  return count;
}

bool Cover::contains(std::uint64_t point) const {
  return std::any_of(cubes.begin(), cubes.end(),
                     [&](const Cube& cube) { return cube.contains(point); });
}

std::vector<Cube> primeImplicants(const BooleanFunction& function) {
  const std::uint64_t full = allBits(function.variables);
  std::vector<bool> isOff(std::size_t{1} << function.variables, false);
  for (std::uint64_t point : function.off) isOff[point] = true;
  std::unordered_set<Cube, CubeHash> level;
  for (std::uint64_t point = 0; point <= full; ++point) {
    if (!isOff[point]) level.insert({full, point});
  }
  std::vector<Cube> primes;
  while (!level.empty()) {
    std::unordered_set<Cube, CubeHash> merged;
    std::unordered_set<Cube, CubeHash> absorbed;
    for (const Cube& cube : level) {
      for (std::uint64_t rest = cube.mask; rest != 0; rest &= rest - 1) {
        const std::uint64_t bit = rest & (~rest + 1);
        if ((cube.value & bit) != 0) continue;
        const Cube partner{cube.mask, cube.value | bit};
        if (!level.contains(partner)) continue;
        merged.insert({cube.mask & ~bit, cube.value});
        absorbed.insert(cube);
        absorbed.insert(partner);
      }
    }
    for (const Cube& cube : level) {
      if (!absorbed.contains(cube)) primes.push_back(cube);
    }
    level = std::move(merged);
  }
  std::erase_if(primes, [&](const Cube& prime) {
    return std::none_of(function.on.begin(), function.on.end(),
                        [&](std::uint64_t point) { return prime.contains(point); });
  });
  std::sort(primes.begin(), primes.end(), [](const Cube& a, const Cube& b) {
    return a.mask != b.mask ? a.mask < b.mask : a.value < b.value;
  });
  return primes;
}

Cover minimizeExact(const BooleanFunction& function) {
  std::vector<std::uint64_t> on = function.on;
  std::sort(on.begin(), on.end());
  on.erase(std::unique(on.begin(), on.end()), on.end());
  if (on.empty()) return {{}, true};
  const std::vector<Cube> primes = primeImplicants(function);
  // The heuristic's cover bounds the search from the start; when nothing
  // cheaper exists, it is itself a minimum.
  Cover heuristic = minimizeHeuristic(function);
  CoverSearch search(primes, on);
  search.setBound(static_cast<long long>(heuristic.products()) * ProductWeight +
                  heuristic.literals());
  const bool proved = search.run();
  if (!search.found()) {
    heuristic.exact = proved;
    return heuristic;
  }
  return {search.best(), proved};
}

Cover minimize(const BooleanFunction& function) {
  return function.variables <= MaxExactVariables ? minimizeExact(function)
                                                 : minimizeHeuristic(function);
}

}  // namespace kviral
