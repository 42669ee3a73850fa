// The JUnit XML report read back: a small reader of the elements the report
// writes gives every suite, case and failure with the counts and the texts
// as they went in; xmllint checks that the document is well-formed.
#include "report/junit_report.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "tests/files/run_program.h"
#include "tests/files/test_folder.h"

namespace kviral {
namespace {

struct Element {
  std::string name;
  std::map<std::string, std::string> attributes;
  std::string text;
  std::vector<Element> children;
};

// Reads the elements, attributes in double quotes, text and the five
// entities; fails the test on anything else.
class XmlReader {
 public:
  explicit XmlReader(std::string_view text) : m_text(text) {}

  Element document() {
    skipBlanks();
    if (m_text.substr(m_pos, 5) == "<?xml") m_pos = m_text.find("?>", m_pos) + 2;
    skipBlanks();
    Element root = element();
    skipBlanks();
    EXPECT_EQ(m_pos, m_text.size()) << "text after the root element";
    return root;
  }

 private:
  void skipBlanks() {
    while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos])))
      ++m_pos;
  }
  std::string until(char end) {
    const std::size_t stop = m_text.find(end, m_pos);
    EXPECT_NE(stop, std::string_view::npos) << "no " << end;
    std::string raw(m_text.substr(m_pos, stop - m_pos));
    m_pos = stop;
    return unescaped(raw);
  }
  static std::string unescaped(const std::string& raw) {
    static const std::map<std::string, char> Entities{
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    std::string text;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      EXPECT_NE(raw[i], '<');
      if (raw[i] != '&') {
        text += raw[i];
        continue;
      }
      const std::size_t end = raw.find(';', i);
      const auto entity = Entities.find(raw.substr(i + 1, end - i - 1));
      EXPECT_TRUE(end != std::string::npos && entity != Entities.end()) << raw.substr(i);
      if (entity == Entities.end()) return text;
      text += entity->second;
      i = end;
    }
    return text;
  }
  std::string name() {
    const std::size_t start = m_pos;
    while (m_pos < m_text.size() &&
           (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '-'))
      ++m_pos;
    return std::string(m_text.substr(start, m_pos - start));
  }
  Element element() {
    Element result;
    EXPECT_EQ(m_text[m_pos], '<');
    ++m_pos;
    result.name = name();
    while (true) {
      skipBlanks();
      if (m_text.substr(m_pos, 2) == "/>") {
        m_pos += 2;
        return result;
      }
      if (m_text[m_pos] == '>') break;
      const std::string key = name();
      EXPECT_EQ(m_text.substr(m_pos, 2), "=\"") << key;
      m_pos += 2;
      EXPECT_FALSE(result.attributes.count(key)) << "twice: " << key;
      result.attributes[key] = until('"');
      ++m_pos;
    }
    ++m_pos;
    while (m_pos < m_text.size()) {
      if (m_text.substr(m_pos, 2) == "</") {
        m_pos += 2;
        EXPECT_EQ(name(), result.name);
        EXPECT_EQ(m_text[m_pos], '>');
        ++m_pos;
        return result;
      }
      if (m_text[m_pos] == '<') {
        result.children.push_back(element());
      } else {
        result.text += until('<');
      }
    }
    ADD_FAILURE() << "unclosed " << result.name;
    return result;
  }

  std::string_view m_text;
  std::size_t m_pos = 0;
};

std::string blanksCut(const std::string& text) {
  const std::size_t first = text.find_first_not_of(" \n");
  return first == std::string::npos ? ""
                                    : text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

const std::vector<JUnitSuite> Suites{
    {"mealy",
     {{"line 1: 12", std::nullopt},
      {"line 4: <&\"'>", JUnitFailure{"expected 1-, actual 12 & \"more\"", "input: 12\n<tail>\n"}},
      {"line 5: 11", JUnitFailure{"m", "t"}}}},
    {"min-moore", {{"line 2: 1", std::nullopt}}},
    {"moore", {}},
};

TEST(JUnitReportTest, ReadsBackEverySuiteCaseAndFailureWithTheirCounts) {
  const Element root = XmlReader(junitXml(Suites)).document();
  EXPECT_EQ(root.name, "testsuites");
  EXPECT_EQ(root.attributes.at("tests"), "4");
  EXPECT_EQ(root.attributes.at("failures"), "2");
  ASSERT_EQ(root.children.size(), Suites.size());
  for (std::size_t s = 0; s < Suites.size(); ++s) {
    const JUnitSuite& suite = Suites[s];
    const Element& read = root.children[s];
    SCOPED_TRACE(suite.name);
    EXPECT_EQ(read.name, "testsuite");
    EXPECT_EQ(read.attributes.at("name"), suite.name);
    EXPECT_EQ(read.attributes.at("tests"), std::to_string(suite.cases.size()));
    EXPECT_EQ(read.attributes.at("errors"), "0");
    std::size_t failures = 0;
    ASSERT_EQ(read.children.size(), suite.cases.size());
    for (std::size_t c = 0; c < suite.cases.size(); ++c) {
      const JUnitCase& testCase = suite.cases[c];
      const Element& readCase = read.children[c];
      EXPECT_EQ(readCase.name, "testcase");
      EXPECT_EQ(readCase.attributes.at("name"), testCase.name);
      EXPECT_EQ(readCase.attributes.at("classname"), suite.name);
      if (!testCase.failure) {
        EXPECT_TRUE(readCase.children.empty());
        continue;
      }
      ++failures;
      ASSERT_EQ(readCase.children.size(), 1u);
      const Element& failure = readCase.children.front();
      EXPECT_EQ(failure.name, "failure");
      EXPECT_EQ(failure.attributes.at("message"), testCase.failure->message);
      EXPECT_EQ(blanksCut(failure.text), blanksCut(testCase.failure->text));
    }
    EXPECT_EQ(read.attributes.at("failures"), std::to_string(failures));
  }
}

TEST(JUnitReportTest, EscapesWhatXmlCannotHoldAsIs) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"a&b", "a&amp;b"},
      {"<x>", "&lt;x&gt;"},
      {"\"'", "&quot;&apos;"},
      {"строка\t1\n", "строка\t1\n"},
      {std::string("\x01\x1b\x7f", 3), "\\x01\\x1B\\x7F"},
      {"", ""}};
  for (const auto& [text, escaped] : cases) EXPECT_EQ(escapeXml(text), escaped) << text;
}

TEST(JUnitReportTest, XmllintFindsTheReportWellFormed) {
  ASSERT_TRUE(test::onPath("xmllint")) << "script/bootstrap installs libxml2-utils";
  const test::TestFolder folder;
  std::vector<JUnitSuite> suites = Suites;
  suites.push_back(
      {std::string("control\x02 \xd0\xb8"), {{"line 9: \x1b", JUnitFailure{"\x07", ""}}}});
  test::writeBytes(folder / "report.xml", junitXml(suites));
  EXPECT_TRUE(
      test::run({"xmllint", "--noout", (folder / "report.xml").string()}, folder / "xmllint.txt"))
      << test::readBytes(folder / "xmllint.txt");
  test::writeBytes(folder / "empty.xml", junitXml({}));
  EXPECT_TRUE(
      test::run({"xmllint", "--noout", (folder / "empty.xml").string()}, folder / "xmllint.txt"));
  // A control character as it is is what xmllint would refuse.
  test::writeBytes(folder / "raw.xml", "<a b=\"\x01\"/>");
  EXPECT_FALSE(
      test::run({"xmllint", "--noout", (folder / "raw.xml").string()}, folder / "xmllint.txt"));
}

}  // namespace
}  // namespace kviral
