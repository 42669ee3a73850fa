// The English catalog read as translators write it: each translation keeps
// what the program fills in or acts on (the places %1..%9, the keyboard
// accelerator, the line breaks and the spaces at the ends that join texts)
// and leaves nothing in Russian.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Message {
  int line = 0;
  std::string id;
  std::string text;
};

// The quoted parts of a PO field, joined, with the escapes as written.
std::vector<Message> readCatalog(const std::string& path) {
  std::ifstream in(path);
  std::vector<Message> messages;
  std::string line;
  std::string* field = nullptr;
  int number = 0;
  const auto quoted = [](const std::string& from) {
    const std::size_t first = from.find('"');
    const std::size_t last = from.rfind('"');
    return first < last ? from.substr(first + 1, last - first - 1) : std::string();
  };
  while (std::getline(in, line)) {
    ++number;
    if (line.rfind("msgid ", 0) == 0) {
      messages.push_back({number, quoted(line), {}});
      field = &messages.back().id;
    } else if (line.rfind("msgstr ", 0) == 0 && !messages.empty()) {
      messages.back().text = quoted(line);
      field = &messages.back().text;
    } else if (line.rfind('"', 0) == 0 && field != nullptr) {
      *field += quoted(line);
    } else {
      field = nullptr;
    }
  }
  return messages;
}

std::vector<std::string> placesOf(const std::string& text) {
  static const std::regex place("%[1-9]");
  std::vector<std::string> places;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), place);
       it != std::sregex_iterator(); ++it)
    places.push_back(it->str());
  std::sort(places.begin(), places.end());
  places.erase(std::unique(places.begin(), places.end()), places.end());
  return places;
}

std::string edges(const std::string& text) {
  std::string shown;
  for (const std::string& end : {std::string(" "), std::string("\\n")}) {
    if (text.rfind(end, 0) == 0) shown += "starts with '" + end + "' ";
    if (text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0)
      shown += "ends with '" + end + "' ";
  }
  return shown;
}

bool hasCyrillic(const std::string& text) {
  // Cyrillic letters are U+0400..U+04FF: lead bytes 0xD0..0xD3 in UTF-8.
  return std::any_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0xD0 && byte <= 0xD3;
  });
}

TEST(EnglishCatalog, EachTranslationKeepsWhatTheProgramActsOn) {
  const std::vector<Message> messages = readCatalog(KVIRAL_ENGLISH_CATALOG);
  ASSERT_GT(messages.size(), 500U);
  ASSERT_TRUE(messages.front().id.empty()) << "the header comes first";
  for (const Message& m : std::vector<Message>(messages.begin() + 1, messages.end())) {
    SCOPED_TRACE("en.po:" + std::to_string(m.line) + ": " + m.id);
    EXPECT_FALSE(m.text.empty());
    EXPECT_EQ(placesOf(m.text), placesOf(m.id));
    EXPECT_EQ(std::count(m.text.begin(), m.text.end(), '&'),
              std::count(m.id.begin(), m.id.end(), '&'));
    EXPECT_EQ(edges(m.text), edges(m.id));
    EXPECT_EQ(std::count(m.text.begin(), m.text.end(), '\n'),
              std::count(m.id.begin(), m.id.end(), '\n'));
    EXPECT_FALSE(hasCyrillic(m.text)) << m.text;
  }
}

}  // namespace
