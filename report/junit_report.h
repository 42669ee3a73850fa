// Test results as a JUnit XML report, the form CI servers read: one
// <testsuite> per automaton, one <testcase> per case. The report is a data
// file: its names and texts do not depend on the user's language.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kviral {

struct JUnitFailure {
  std::string message;  // one line, in the failure's message attribute
  std::string text;     // the element's content
};

struct JUnitCase {
  std::string name;
  std::optional<JUnitFailure> failure;
};

struct JUnitSuite {
  std::string name;
  std::vector<JUnitCase> cases;
};

// A UTF-8 XML document: <testsuites> with the totals, then each suite with
// its counts in tests and failures (errors and skipped are 0: a case either
// passes or fails).
std::string junitXml(std::span<const JUnitSuite> suites);

// text for an attribute or element content: &, <, >, " and ' as entities;
// control characters XML 1.0 cannot hold at all as "\xNN".
std::string escapeXml(std::string_view text);

}  // namespace kviral
