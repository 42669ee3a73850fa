#include "report/junit_report.h"

#include <algorithm>

#include "report/text_table.h"

namespace kviral {

namespace {

std::size_t failuresOf(const JUnitSuite& suite) {
  return static_cast<std::size_t>(
      std::count_if(suite.cases.begin(), suite.cases.end(),
                    [](const JUnitCase& testCase) { return testCase.failure.has_value(); }));
}

std::string counts(std::size_t tests, std::size_t failures) {
  return R"( tests=")" + std::to_string(tests) + R"(" failures=")" + std::to_string(failures) +
         R"(" errors="0" skipped="0")";
}

}  // namespace

std::string escapeXml(std::string_view text) {
  // Control characters XML 1.0 cannot hold are written out first; the
  // markup characters then as in HTML, and the apostrophe besides.
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string plain;
  plain.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\t' && c != '\n' && c != '\r') || byte == 0x7F) {
      plain += "\\x";
      plain += Hex[byte >> 4];
      plain += Hex[byte & 0xF];
    } else {
      plain += c;
    }
  }
  std::string escaped;
  for (const char c : escapeHtml(plain)) {
    if (c == '\'') {
      escaped += "&apos;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string junitXml(std::span<const JUnitSuite> suites) {
  std::size_t tests = 0;
  std::size_t failures = 0;
  for (const JUnitSuite& suite : suites) {
    tests += suite.cases.size();
    failures += failuresOf(suite);
  }
  std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  xml += "<testsuites" + counts(tests, failures) + ">\n";
  for (const JUnitSuite& suite : suites) {
    const std::string name = escapeXml(suite.name);
    xml += "  <testsuite name=\"" + name + "\"" + counts(suite.cases.size(), failuresOf(suite)) +
           ">\n";
    for (const JUnitCase& testCase : suite.cases) {
      xml += "    <testcase name=\"" + escapeXml(testCase.name) + "\" classname=\"" + name + "\"";
      if (!testCase.failure) {
        xml += "/>\n";
        continue;
      }
      xml += ">\n      <failure message=\"" + escapeXml(testCase.failure->message) +
             R"(" type="output">)" + escapeXml(testCase.failure->text) + "</failure>\n";
      xml += "    </testcase>\n";
    }
    xml += "  </testsuite>\n";
  }
  xml += "</testsuites>\n";
  return xml;
}

}  // namespace kviral
