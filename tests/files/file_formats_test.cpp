// The table of file formats and what is derived from it: the choice of a
// format by a name, the automaton files' names and the dialogs' filters.
#include "files/file_formats.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kviral {

// gtest calls this when two filter lists differ, showing each filter's text and its format as an
// integer.
void PrintTo(const FormatFilter& filter, std::ostream* os) {
  *os << filter.text << " -> " << static_cast<int>(filter.format);
}

namespace {

TEST(FileFormats, EveryEntrySitsAtItsOwnFormat) {
  // Entry i must hold the format whose value is i, so a format can index the table directly.
  for (std::size_t i = 0; i < FileFormats.size(); ++i)
    EXPECT_EQ(static_cast<std::size_t>(FileFormats[i].format), i);
}

// Two formats claiming one extension would make a name ambiguous.
TEST(FileFormats, EveryExtensionNamesOneFormatInAnyLetterCase) {
  // The set spans every entry, so an extension listed twice, in one format or in two, fails the
  // insert.
  std::set<std::string_view> seen;
  for (const FileFormatInfo& info : FileFormats) {
    for (const std::string_view extension : info.extensions) {
      // Empty extensions are skipped, so they are neither counted nor looked up.
      if (extension.empty()) continue;
      EXPECT_TRUE(seen.insert(extension).second) << extension;
      // Only ASCII letters are raised to upper case. The "a/b." prefix also shows that a folder in
      // the path does not change the format.
      std::string upper(extension);
      for (char& c : upper)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      EXPECT_EQ(formatOfName("a/b." + upper), info.format) << upper;
      EXPECT_EQ(formatOfName("b." + std::string(extension)), info.format) << extension;
    }
  }
}

// A written extension must be read back as its format, or a saved file
// would not be recognised by its own name.
TEST(FileFormats, WrittenExtensionIsOneOfTheFormats) {
  for (const FileFormatInfo& info : FileFormats) {
    // The automaton format's written extension depends on the kind, so it is checked separately
    // through automatonExtension.
    if (info.format == FileFormat::Automaton) continue;
    EXPECT_EQ(formatOfExtension(info.written), info.format) << info.written;
  }
  for (const AutomatonKind kind : {AutomatonKind::Mealy, AutomatonKind::Moore})
    EXPECT_EQ(formatOfExtension(automatonExtension(kind)), FileFormat::Automaton);
}

TEST(FileFormats, OtherNamesHaveNoFormat) {
  // These cover no dot, an extension that is not last, an empty extension, an extension with no
  // stem, and names differing from a real extension by one letter.
  for (const char* name : {"kiss2", "b.kiss2.txt", "b.", ".json", "b.jpe", "b.svgz"})
    EXPECT_EQ(formatOfName(name), std::nullopt) << name;
}

TEST(FileFormats, AutomatonFileNamesTakeTheKindsExtension) {
  EXPECT_EQ(automatonExtension(AutomatonKind::Mealy), "mla");
  EXPECT_EQ(automatonExtension(AutomatonKind::Moore), "mra");
  // A file's name is its automaton's cliName followed by the extension of that automaton's kind.
  for (const AutomatonInfo& info : Automata) {
    EXPECT_EQ(automatonFileName(info.id),
              std::string(info.cliName) + "." + std::string(automatonExtension(info.kind)));
  }
}

struct FilterCase {
  const char* dialog;
  std::vector<FormatFilter> filters;
  std::vector<FormatFilter> expected;
};

// The dialogs show these exactly; a format's filter saves in that format.
TEST(FileFormats, DialogFiltersAreDerivedInTableOrder) {
  const std::vector<FormatFilter> own = {
      {"Мили или Мура (*.mla *.mra)", FileFormat::Automaton},
      {"Автоматы Мили (*.mla)", FileFormat::Automaton},
      {"Автоматы Мура (*.mra)", FileFormat::Automaton},
      {"Все файлы (*)", FileFormat::Automaton},
  };
  // Load and save dialogs both begin with the same four automaton filters, so a filter index from
  // filterOfKind means the same thing in both lists.
  auto with = [&own](std::vector<FormatFilter> others) {
    std::vector<FormatFilter> all = own;
    all.insert(all.end(), others.begin(), others.end());
    return all;
  };
  const FilterCase cases[] = {
      {"load", loadFilters(),
       with({{"Автоматы KISS2 (*.kiss *.kiss2)", FileFormat::Kiss2},
             {"Автоматы JSON (*.json)", FileFormat::Json},
             {"Автоматы JFLAP (*.jff)", FileFormat::Jflap}})},
      {"save", saveFilters(),
       with({{"KISS2 (*.kiss2)", FileFormat::Kiss2},
             {"JSON (*.json)", FileFormat::Json},
             {"JFLAP (*.jff)", FileFormat::Jflap},
             {"Таблицы CSV (*.csv)", FileFormat::Csv},
             {"Таблицы Markdown (*.md)", FileFormat::Markdown},
             {"Таблицы LaTeX (*.tex)", FileFormat::Latex},
             {"Таблицы HTML (*.html)", FileFormat::Html}})},
      {"graph",
       graphFilters(),
       {{"Рисунок SVG (*.svg)", FileFormat::Svg},
        {"Рисунок PNG (*.png)", FileFormat::Png},
        {"Документ PDF (*.pdf)", FileFormat::Pdf},
        {"Рисунок JPEG (*.jpg *.jpeg)", FileFormat::Jpeg},
        {"Рисунок TikZ (*.tex)", FileFormat::Latex},
        {"Описание графа DOT (*.dot)", FileFormat::Dot}}},
      {"explanation",
       explanationFilters(),
       {{"Страница HTML (*.html *.htm)", FileFormat::Html},
        {"Документ LaTeX (*.tex)", FileFormat::Latex}}},
  };
  for (const FilterCase& c : cases) EXPECT_EQ(c.filters, c.expected) << c.dialog;
  // filterOfKind gives a position in the list. Mealy is the second filter of the shared head, the
  // one for *.mla.
  EXPECT_EQ(loadFilters()[static_cast<std::size_t>(filterOfKind(AutomatonKind::Mealy))].text,
            "Автоматы Мили (*.mla)");
  EXPECT_EQ(saveFilters()[static_cast<std::size_t>(filterOfKind(AutomatonKind::Moore))].text,
            "Автоматы Мура (*.mra)");
}

TEST(FileFormats, ListsReadAsRussian) {
  // An empty list gives an empty string. Two items are joined by the word for "or", and any before
  // the last by commas.
  EXPECT_EQ(listedWithOr({}), "");
  EXPECT_EQ(listedWithOr({"a"}), "a");
  EXPECT_EQ(listedWithOr({"a", "b"}), "a или b");
  EXPECT_EQ(listedWithOr({"a", "b", "c"}), "a, b или c");
}

}  // namespace
}  // namespace kviral
