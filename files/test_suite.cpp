/*
 * Turns test-suite text into cases and back, loads and saves it through the text-file layer, runs
 * the cases against a Mealy or Moore automaton, and turns a run into a JUnit suite. Reading keeps
 * each case's input and expected word as raw strings with its line number; only running checks
 * them against the automaton's alphabets. A run records, for each case, the output word the
 * automaton gave and the first differing symbol, and junitSuiteOf builds its report from that
 * record alone.
 */
#include "files/test_suite.h"

#include <algorithm>

#include "files/file_error.h"
#include "files/load.h"
#include "files/text_file.h"
#include "model/word.h"
#include "report/user_texts.h"
#include "translation/translation.h"

namespace kviral {

namespace {

constexpr const char* LoadSuiteFailedText = trNoop("Не удалось загрузить набор тестов");

// A CR is a blank: CR LF line ends cost nothing, and no word keeps one
// that writing and reading again would lose.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

// The words of a line, comment and line end cut off.
std::vector<std::string_view> wordsOf(std::string_view line) {
  // The comment is cut before the blanks are split, so "01#x" yields the single word "01".
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) {
    line = line.substr(0, hash);
  }
  std::vector<std::string_view> words;
  std::size_t pos = 0;
  // After the last word only blanks remain, so start equals pos and no empty word is pushed; "  01
  // 10\r" gives {"01", "10"}.
  while (pos < line.size()) {
    while (pos < line.size() && isBlank(line[pos])) ++pos;
    const std::size_t start = pos;
    while (pos < line.size() && !isBlank(line[pos])) ++pos;
    if (pos > start) words.push_back(line.substr(start, pos - start));
  }
  return words;
}

Error lineError(int line, const std::string& why) {
  return errorOf(printableText(tr("строка %1: %2", {std::to_string(line), why})));
}

// Shared by both automaton kinds; any error returns at once and drops the cases already run.
template <typename Automaton>
Result<SuiteRun> runCases(const Automaton& automaton, const TestSuite& suite) {
  SuiteRun run;
  run.cases.reserve(suite.cases.size());
  // Computed once so that every actual word is printed with the same width per symbol.
  const int outputWidth = symbolLength(automaton.outputCount());
  for (const TestCase& testCase : suite.cases) {
    const WordReading input = readWord(testCase.input, automaton.inputCount(), WordNotation::Plain);
    if (!input.ok()) {
      return lineError(testCase.line, wordFaultText(input, testCase.input, WordRole::Input));
    }
    const WordReading expected =
        readWord(testCase.expected, automaton.outputCount(), WordNotation::Plain, true);
    if (!expected.ok()) {
      return lineError(testCase.line,
                       wordFaultText(expected, testCase.expected, WordRole::Expected));
    }
    // The automaton is run only after both words have read correctly; the actual word and the
    // first difference both come from these outputs.
    const std::vector<Number> outputs = answer(automaton, input.symbols);
    run.cases.push_back({testCase.line, testCase.input, testCase.expected,
                         outputWord(outputs, outputWidth, false),
                         firstDifference(outputs, expected.symbols)});
  }
  return run;
}

}  // namespace

Result<TestSuite> readTestSuite(std::string_view text) {
  TestSuite suite;
  // Every line is counted, blank and comment lines too, so a case's line matches the line in the
  // file.
  int line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    ++line;
    // For a last line without '\n', find gives npos and min clamps it to the end; pos then passes
    // the size and the loop stops. A text ending in '\n' adds no empty line.
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::vector<std::string_view> words = wordsOf(text.substr(pos, end - pos));
    pos = end + 1;
    if (words.empty()) continue;
    // One word or three is an error here; whether the words fit the automaton is checked only by
    // runTestSuite.
    if (words.size() != 2) {
      return lineError(line, tr("нужны два слова через пробел: входное и ожидаемое"));
    }
    suite.cases.push_back({line, std::string(words[0]), std::string(words[1])});
  }
  return suite;
}

// Comments, blank lines and CRs are not kept; the line numbers are dropped.
std::string testSuiteText(const TestSuite& suite) {
  std::string text;
  for (const TestCase& testCase : suite.cases) {
    text += testCase.input;
    text += ' ';
    text += testCase.expected;
    text += '\n';
  }
  return text;
}

Result<TestSuite> loadTestSuite(const std::filesystem::path& path) {
  const Result<std::string> text = readTextFile(path);
  // Read and parse failures carry the same text and the path.
  if (!text) return fileError(LoadSuiteFailedText, path, text.error());
  Result<TestSuite> suite = readTestSuite(*text);
  if (!suite) return fileError(LoadSuiteFailedText, path, suite.error());
  return suite;
}

Result<void> saveTestSuite(const std::filesystem::path& path, const TestSuite& suite) {
  const Result<void> written = writeTextFileAtomically(path, testSuiteText(suite));
  if (!written) return fileError(SaveFailedText, path, written.error());
  return {};
}

std::size_t SuiteRun::passed() const {
  return static_cast<std::size_t>(
      std::count_if(cases.begin(), cases.end(), [](const CaseRun& run) { return run.passed(); }));
}

Result<SuiteRun> runTestSuite(const MealyAutomaton& automaton, const TestSuite& suite) {
  return runCases(automaton, suite);
}

Result<SuiteRun> runTestSuite(const MooreAutomaton& automaton, const TestSuite& suite) {
  return runCases(automaton, suite);
}

JUnitSuite junitSuiteOf(std::string name, const SuiteRun& run) {
  JUnitSuite suite{std::move(name), {}};
  suite.cases.reserve(run.cases.size());
  for (const CaseRun& caseRun : run.cases) {
    JUnitCase junitCase{"line " + std::to_string(caseRun.line) + ": " + caseRun.input, {}};
    if (!caseRun.passed()) {
      // Reached only for a failing case, so firstDifference holds a value.
      const std::string difference = std::to_string(*caseRun.firstDifference);
      junitCase.failure = JUnitFailure{
          "expected " + caseRun.expected + ", actual " + caseRun.actual +
              ", first difference at symbol " + difference,
          "input: " + caseRun.input + "\nexpected: " + caseRun.expected +
              "\nactual: " + caseRun.actual + "\nfirst difference: symbol " + difference + "\n"};
    }
    suite.cases.push_back(std::move(junitCase));
  }
  return suite;
}

}  // namespace kviral
