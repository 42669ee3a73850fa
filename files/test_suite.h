// Test suites: input words with the output words expected of an automaton,
// read from and written to plain text, and run.
//
// One case a line: the input word and the expected output word, separated by
// blanks, both as `kviral-cli word --plain` writes them (each symbol
// zero-padded to the digits of the input or output count, "-" repeated to
// the width for an undefined output). "#" starts a comment to the end of
// the line; blank lines are skipped; CR LF line ends are taken as LF.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/automaton.h"
#include "model/result.h"
#include "report/junit_report.h"

namespace kviral {

struct TestCase {
  int line = 0;  // 1-based, in the text read; 0 for a case not read
  std::string input;
  std::string expected;
  bool operator==(const TestCase&) const = default;
};

struct TestSuite {
  std::vector<TestCase> cases;
  bool operator==(const TestSuite&) const = default;
};

// The cases of text; an error names the first line that does not hold two
// words.
Result<TestSuite> readTestSuite(std::string_view text);
// One line a case, LF line ends; reads back as the same cases (lines
// renumbered).
std::string testSuiteText(const TestSuite& suite);

// Errors read «Не удалось загрузить набор тестов "P": <detail>» and «Не
// удалось сохранить файл "P": <detail>».
Result<TestSuite> loadTestSuite(const std::filesystem::path& path);
Result<void> saveTestSuite(const std::filesystem::path& path, const TestSuite& suite);

// A case run: the output word the automaton gave, in the suite's notation,
// and the first symbol (1-based) where it differs from the expected one.
struct CaseRun {
  int line = 0;
  std::string input;
  std::string expected;
  std::string actual;
  std::optional<std::size_t> firstDifference;
  bool passed() const { return !firstDifference; }
};

struct SuiteRun {
  std::vector<CaseRun> cases;
  std::size_t passed() const;
  std::size_t failed() const { return cases.size() - passed(); }
};

// Runs every case from state 1. A word that is not valid for the automaton
// (wrong width, a symbol out of range or not a number) stops the run: the
// error reads «строка N: <why>». An expected word of valid symbols but
// another length than the input fails at the first symbol past the
// shorter.
Result<SuiteRun> runTestSuite(const MealyAutomaton& automaton, const TestSuite& suite);
Result<SuiteRun> runTestSuite(const MooreAutomaton& automaton, const TestSuite& suite);

// The run as a JUnit suite named name: cases named "line N: INPUT".
JUnitSuite junitSuiteOf(std::string name, const SuiteRun& run);

}  // namespace kviral
