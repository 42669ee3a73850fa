#include "model/logic_min.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kviral {
namespace {

// A random function of n variables: each point on, off or a don't care.
BooleanFunction randomFunction(std::mt19937& rng, int variables, int onPercent, int offPercent) {
  BooleanFunction function{variables, {}, {}};
  std::uniform_int_distribution<int> percent(0, 99);
  for (std::uint64_t point = 0; point < (std::uint64_t{1} << variables); ++point) {
    const int roll = percent(rng);
    if (roll < onPercent) {
      function.on.push_back(point);
    } else if (roll < onPercent + offPercent) {
      function.off.push_back(point);
    }
  }
  return function;
}

void expectImplements(const Cover& cover, const BooleanFunction& function) {
  for (std::uint64_t point : function.on) EXPECT_TRUE(cover.contains(point)) << "on " << point;
  for (std::uint64_t point : function.off) EXPECT_FALSE(cover.contains(point)) << "off " << point;
}

// Every cube in 3^n, kept when it holds no off-point.
std::vector<Cube> allImplicants(const BooleanFunction& function) {
  std::vector<Cube> cubes;
  const std::uint64_t full = (std::uint64_t{1} << function.variables) - 1;
  for (std::uint64_t mask = 0; mask <= full; ++mask) {
    for (std::uint64_t value = 0; value <= full; ++value) {
      if ((value & ~mask) != 0) continue;
      const Cube cube{mask, value};
      if (std::none_of(function.off.begin(), function.off.end(),
                       [&](std::uint64_t point) { return cube.contains(point); }))
        cubes.push_back(cube);
    }
  }
  return cubes;
}

// The least (products, literals) of any set of implicants holding every
// on-point, by a search over the subsets of the on-set: no prime
// implicants, no bound, so it shares nothing with the code under test.
std::pair<int, int> bruteForceMinimum(const BooleanFunction& function,
                                      const std::vector<Cube>& cubes) {
  const std::size_t points = function.on.size();
  std::vector<std::uint32_t> holds;
  for (const Cube& cube : cubes) {
    std::uint32_t set = 0;
    for (std::size_t i = 0; i < points; ++i) set |= cube.contains(function.on[i]) ? 1u << i : 0u;
    holds.push_back(set);
  }
  constexpr int Big = 1 << 20;
  const std::uint32_t all = points == 32 ? ~0u : (1u << points) - 1;
  std::vector<int> best(std::size_t{all} + 1, Big * 100);
  best[0] = 0;
  for (std::uint32_t covered = 0; covered < all; ++covered) {
    if (best[covered] >= Big * 100) continue;
    // Only the lowest point not yet held needs a cube: any cover holds it
    // with one of them.
    const int lowest = std::countr_one(covered);
    for (std::size_t c = 0; c < cubes.size(); ++c) {
      if (((holds[c] >> lowest) & 1) == 0) continue;
      const std::uint32_t next = covered | holds[c];
      best[next] = std::min(best[next], best[covered] + Big + cubes[c].literals());
    }
  }
  return {best[all] / Big, best[all] % Big};
}

TEST(LogicMin, ExactMatchesBruteForceOnRandomFunctions) {
  std::mt19937 rng(25);
  int compared = 0;
  // At 6 variables the on-sets are kept sparse for the brute force, and the
  // search meets primes enough to reach its Lagrangian bound.
  for (int variables = 1; variables <= 6; ++variables) {
    const int rounds = variables == 6 ? 25 : 150;
    const int onPercent = variables == 6 ? 20 : variables == 5 ? 35 : 40;
    for (int round = 0; round < rounds; ++round) {
      const BooleanFunction function = randomFunction(rng, variables, onPercent, 30);
      if (function.on.size() > 16) continue;  // the brute force is exponential in the on-set
      const Cover cover = minimizeExact(function);
      expectImplements(cover, function);
      EXPECT_TRUE(cover.exact);
      const auto [products, literals] = bruteForceMinimum(function, allImplicants(function));
      EXPECT_EQ(cover.products(), products) << variables << " " << round;
      EXPECT_EQ(cover.literals(), literals) << variables << " " << round;
      ++compared;
    }
  }
  RecordProperty("Compared", compared);
  EXPECT_GT(compared, 500);
}

// Wider functions with few on-points and many don't cares: many primes
// overlap, so the cover search branches and prunes by its bounds. A least
// cover can always be made of primes (widening a cube drops literals), so
// the subset search over the primes (tested against every implicant below)
// is the reference.
TEST(LogicMin, ExactMatchesBruteForceOnWideSparseFunctions) {
  std::mt19937 rng(26);
  for (int variables = 7; variables <= 9; ++variables) {
    for (int round = 0; round < 40; ++round) {
      BooleanFunction function = randomFunction(rng, variables, 0, 35);
      std::erase_if(function.off, [&](std::uint64_t) { return rng() % 8 == 0; });
      std::vector<std::uint64_t> free;
      for (std::uint64_t point = 0; point < (std::uint64_t{1} << variables); ++point) {
        if (std::find(function.off.begin(), function.off.end(), point) == function.off.end())
          free.push_back(point);
      }
      std::shuffle(free.begin(), free.end(), rng);
      free.resize(16);
      function.on = free;
      const Cover cover = minimizeExact(function);
      expectImplements(cover, function);
      EXPECT_TRUE(cover.exact);
      const auto [products, literals] = bruteForceMinimum(function, primeImplicants(function));
      EXPECT_EQ(cover.products(), products) << variables << " " << round;
      EXPECT_EQ(cover.literals(), literals) << variables << " " << round;
    }
  }
}

TEST(LogicMin, PrimeImplicantsAreTheMaximalImplicants) {
  std::mt19937 rng(7);
  for (int round = 0; round < 100; ++round) {
    const BooleanFunction function = randomFunction(rng, 4, 35, 35);
    const std::vector<Cube> implicants = allImplicants(function);
    std::vector<Cube> expected;
    for (const Cube& cube : implicants) {
      const bool holdsOn = std::any_of(function.on.begin(), function.on.end(),
                                       [&](std::uint64_t point) { return cube.contains(point); });
      const bool maximal =
          std::none_of(implicants.begin(), implicants.end(),
                       [&](const Cube& other) { return other != cube && other.contains(cube); });
      if (holdsOn && maximal) expected.push_back(cube);
    }
    std::vector<Cube> primes = primeImplicants(function);
    const auto order = [](const Cube& a, const Cube& b) {
      return a.mask != b.mask ? a.mask < b.mask : a.value < b.value;
    };
    std::sort(expected.begin(), expected.end(), order);
    EXPECT_EQ(primes, expected) << round;
  }
}

TEST(LogicMin, ConstantsAndTextbookFunction) {
  EXPECT_EQ(minimize({3, {}, {1, 2}}).products(), 0);
  const Cover one = minimize({3, {0, 5}, {}});
  ASSERT_EQ(one.products(), 1);
  EXPECT_EQ(one.literals(), 0);
  // f(a,b,c,d) = sum m(4,8,10,11,12,15) + d(9,14): the textbook answer has
  // three products, b c' d' + a b' + a c, of seven literals.
  BooleanFunction function{4, {4, 8, 10, 11, 12, 15}, {}};
  for (std::uint64_t point = 0; point < 16; ++point) {
    if (point != 9 && point != 14 &&
        std::find(function.on.begin(), function.on.end(), point) == function.on.end())
      function.off.push_back(point);
  }
  const Cover cover = minimize(function);
  expectImplements(cover, function);
  EXPECT_EQ(cover.products(), 3);
  EXPECT_EQ(cover.literals(), 7);
}

TEST(LogicMin, HeuristicCoversAndStaysCloseToTheMinimum) {
  std::mt19937 rng(91);
  int equal = 0, total = 0, extraProducts = 0;
  for (int variables = 3; variables <= 8; ++variables) {
    for (int round = 0; round < 40; ++round) {
      const BooleanFunction function = randomFunction(rng, variables, 30, 30);
      const Cover heuristic = minimizeHeuristic(function);
      const Cover exact = minimizeExact(function);
      expectImplements(heuristic, function);
      expectImplements(exact, function);
      EXPECT_GE(heuristic.products(), exact.products());
      // Up to eight variables the search finishes within its budget.
      EXPECT_TRUE(exact.exact) << variables << " " << round;
      extraProducts += heuristic.products() - exact.products();
      equal += heuristic.products() == exact.products() ? 1 : 0;
      ++total;
    }
  }
  RecordProperty("HeuristicAtMinimum", equal);
  RecordProperty("Functions", total);
  // The heuristic is not exact, but far from it would mean a broken loop.
  EXPECT_GT(equal * 2, total);
  EXPECT_LT(extraProducts, total * 2);
}

TEST(LogicMin, HeuristicHandlesWideSparseFunctions) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::uint64_t> any;
  for (int variables : {12, 20, 40, 64}) {
    BooleanFunction function{variables, {}, {}};
    const std::uint64_t mask =
        variables == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << variables) - 1;
    for (int i = 0; i < 300; ++i)
      (i % 2 == 0 ? function.on : function.off).push_back(any(rng) & mask);
    std::sort(function.on.begin(), function.on.end());
    std::erase_if(function.off, [&](std::uint64_t point) {
      return std::binary_search(function.on.begin(), function.on.end(), point);
    });
    const Cover cover = minimize(function);
    EXPECT_FALSE(cover.exact);
    expectImplements(cover, function);
    EXPECT_LT(cover.products(), 150);
  }
}

}  // namespace
}  // namespace kviral
