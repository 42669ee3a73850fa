// The heuristic half of model/logic_min.h: Espresso's loop over explicit
// on- and off-points. The don't cares are everything else, so a cube is an
// implicant exactly when it holds no off-point.
#include <algorithm>
#include <unordered_set>

#include "model/logic_min.h"

namespace kviral {

namespace {

struct Points {
  std::vector<std::uint64_t> on;
  std::vector<std::uint64_t> off;
};

// Raises the literals of cube one by one while it holds no off-point; the
// variables are tried from start on, so that later passes try other orders.
Cube expand(Cube cube, const Points& points, int variables, int start) {
  // For every off-point, the literals of cube it disagrees with.
  std::vector<std::uint64_t> clash;
  clash.reserve(points.off.size());
  for (std::uint64_t point : points.off) clash.push_back((point ^ cube.value) & cube.mask);
  for (int step = 0; step < variables; ++step) {
    const int variable = (start + step) % variables;
    const std::uint64_t bit = std::uint64_t{1} << variable;
    if ((cube.mask & bit) == 0) continue;
    // An off-point that clashes on this literal alone would fall inside.
    if (std::find(clash.begin(), clash.end(), bit) != clash.end()) continue;
    cube.mask &= ~bit;
    cube.value &= ~bit;
    for (std::uint64_t& each : clash) each &= ~bit;
  }
  return cube;
}

std::vector<int> coverCounts(const std::vector<Cube>& cubes, const Points& points) {
  std::vector<int> counts(points.on.size(), 0);
  for (const Cube& cube : cubes) {
    for (std::size_t i = 0; i < points.on.size(); ++i)
      counts[i] += cube.contains(points.on[i]) ? 1 : 0;
  }
  return counts;
}

// Drops cubes whose on-points all lie in other cubes, the smallest first.
void irredundant(std::vector<Cube>& cubes, const Points& points) {
  std::vector<int> counts = coverCounts(cubes, points);
  std::sort(cubes.begin(), cubes.end(),
            [](const Cube& a, const Cube& b) { return a.literals() > b.literals(); });
  std::vector<Cube> kept;
  for (const Cube& cube : cubes) {
    bool needed = false;
    for (std::size_t i = 0; i < points.on.size() && !needed; ++i)
      needed = cube.contains(points.on[i]) && counts[i] == 1;
    if (needed) {
      kept.push_back(cube);
    } else {
      for (std::size_t i = 0; i < points.on.size(); ++i)
        counts[i] -= cube.contains(points.on[i]) ? 1 : 0;
    }
  }
  cubes = std::move(kept);
}

// Shrinks every cube to the smallest one holding the on-points no other
// cube holds, so that the next expansion may take another direction.
void reduce(std::vector<Cube>& cubes, const Points& points, int variables) {
  const std::uint64_t full =
      variables >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << variables) - 1;
  std::vector<int> counts = coverCounts(cubes, points);
  for (Cube& cube : cubes) {
    std::uint64_t ones = 0;
    std::uint64_t zeros = 0;
    bool any = false;
    for (std::size_t i = 0; i < points.on.size(); ++i) {
      if (!cube.contains(points.on[i]) || counts[i] != 1) continue;
      ones |= points.on[i];
      zeros |= ~points.on[i] & full;
      any = true;
    }
    if (!any) continue;
    const Cube smaller{full & ~(ones & zeros), ones & ~zeros};
    for (std::size_t i = 0; i < points.on.size(); ++i) {
      if (cube.contains(points.on[i]) && !smaller.contains(points.on[i])) --counts[i];
    }
    cube = smaller;
  }
}

void expandAll(std::vector<Cube>& cubes, const Points& points, int variables, int start) {
  std::sort(cubes.begin(), cubes.end(),
            [](const Cube& a, const Cube& b) { return a.literals() < b.literals(); });
  std::vector<Cube> expanded;
  for (const Cube& cube : cubes) {
    if (std::any_of(expanded.begin(), expanded.end(),
                    [&](const Cube& big) { return big.contains(cube); }))
      continue;
    expanded.push_back(expand(cube, points, variables, start));
  }
  cubes = std::move(expanded);
}

bool better(const std::vector<Cube>& a, const std::vector<Cube>& b) {
  const Cover x{a, false};
  const Cover y{b, false};
  return x.products() != y.products() ? x.products() < y.products() : x.literals() < y.literals();
}

}  // namespace

Cover minimizeHeuristic(const BooleanFunction& function) {
  Points points;
  std::unordered_set<std::uint64_t> seen;
  for (std::uint64_t point : function.on) {
    if (seen.insert(point).second) points.on.push_back(point);
  }
  points.off = function.off;
  const std::uint64_t full =
      function.variables >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << function.variables) - 1;
  std::vector<Cube> cubes;
  for (std::uint64_t point : points.on) cubes.push_back({full, point});
  if (function.variables == 0) return {cubes.empty() ? cubes : std::vector<Cube>{Cube{}}, true};

  expandAll(cubes, points, function.variables, 0);
  irredundant(cubes, points);
  std::vector<Cube> best = cubes;
  // A few reduce-expand rounds from other variable orders; stop at the
  // first round that gains nothing.
  for (int round = 1; round <= std::min(function.variables, 8); ++round) {
    reduce(cubes, points, function.variables);
    expandAll(cubes, points, function.variables, round);
    irredundant(cubes, points);
    if (!better(cubes, best)) break;
    best = cubes;
  }
  std::sort(best.begin(), best.end(), [](const Cube& a, const Cube& b) {
    return a.mask != b.mask ? a.mask < b.mask : a.value < b.value;
  });
  return {best, false};
}

}  // namespace kviral
