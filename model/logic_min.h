// Two-level minimisation: a sum of products for a Boolean function given by
// its on-set and off-set, every other point a don't care.
//
// Up to MaxExactVariables variables the result is a minimum: fewest
// products, then fewest literals. The prime implicants come from
// Quine-McCluskey merging of the on- and don't-care points; the cover is
// found by branch and bound, bounded from the start by the heuristic's
// cover, with the classic reductions (essential primes, dominated primes
// and points) at every node and two lower bounds: on-points no two of which
// share a prime, and a Lagrangian relaxation. Past a budget of search nodes
// the best cover found is kept with exact = false: random functions of up
// to 9 variables mostly finish inside it; dense ones of 10 often do not,
// their relaxation lying a tenth below the best cover. Above
// MaxExactVariables an Espresso-style loop of expand, irredundant and
// reduce gives a cover that is prime and irredundant but not proved least. Tested against an
// exhaustive search in tests/model/logic_min_test.cpp.
#pragma once

#include <bit>
#include <cstdint>
#include <vector>

namespace kviral {

// A product of literals: the variables in mask, each with its bit in value
// (1 = plain, 0 = negated). Variable v is bit v of a point.
struct Cube {
  std::uint64_t mask = 0;
  std::uint64_t value = 0;

  bool contains(std::uint64_t point) const { return (point & mask) == value; }
  bool contains(const Cube& other) const {
    return (other.mask & mask) == mask && (other.value & mask) == value;
  }
  int literals() const { return std::popcount(mask); }
  bool operator==(const Cube&) const = default;
};

struct BooleanFunction {
  int variables = 0;  // 0..64
  std::vector<std::uint64_t> on;
  std::vector<std::uint64_t> off;
};

struct Cover {
  std::vector<Cube> cubes;
  bool exact = false;  // proved a minimum
  int products() const { return static_cast<int>(cubes.size()); }
  int literals() const;
  bool contains(std::uint64_t point) const;
};

inline constexpr int MaxExactVariables = 10;

// Exact up to MaxExactVariables variables, the heuristic above.
Cover minimize(const BooleanFunction& function);
// The prime implicants that hold an on-point (the function must have at most
// MaxExactVariables variables).
std::vector<Cube> primeImplicants(const BooleanFunction& function);
Cover minimizeExact(const BooleanFunction& function);
Cover minimizeHeuristic(const BooleanFunction& function);

}  // namespace kviral
