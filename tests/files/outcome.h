// Comparing and printing the outcome of an operation that returns a Result.
#pragma once

#include <optional>
#include <ostream>

#include "model/result.h"

namespace kviral {

inline void PrintTo(const Error& error, std::ostream* out) {
  *out << "{message \"" << error.message << "\", detail \"" << error.detail << "\"}";
}

namespace test {

// The error of an outcome, none for success: EXPECT_EQ(failure(r), std::nullopt)
// or EXPECT_EQ(failure(r), expectedError) print both sides readably.
template <typename T>
std::optional<Error> failure(const Result<T>& outcome) {
  if (outcome) return std::nullopt;
  return outcome.error();
}

}  // namespace test
}  // namespace kviral
