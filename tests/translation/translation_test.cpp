#include "translation/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace kviral {
namespace {

// The catalog of tests/data/translation/xx.po lies where the program in
// KVIRAL_TEST_PROGRAM_DIR looks for its catalogs (see CMakeLists.txt).
class Translation : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // LANGUAGE counts in any locale but C and POSIX.
    setenv("LC_ALL", "C.UTF-8", 1);
    setenv("LANGUAGE", "xx", 1);
    useTranslations(KVIRAL_TEST_PROGRAM_DIR);
  }
};

TEST_F(Translation, TextsWithATranslationAreReplaced) {
  EXPECT_STREQ(tr("Сохранить все"), "Save all");
  EXPECT_EQ(tr(std::string("Преобразовать автоматы")), "Convert automata");
}

TEST_F(Translation, OtherTextsStayAsTheyAre) {
  const char* russian = "Загрузить...";
  EXPECT_EQ(tr(russian), russian);
  // Not the catalog's header, which gettext keeps under the empty id.
  EXPECT_STREQ(tr(""), "");
  EXPECT_EQ(tr(nullptr), nullptr);
}

TEST_F(Translation, ArgumentsTakeThePlacesTheTextGivesThem) {
  struct Case {
    const char* text;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  const Case cases[] = {
      // The translation puts them in its own order.
      {"строка %1: %2", {"7", "нет поля"}, "нет поля (line 7)"},
      {"столбец %1: %2", {"7", "нет поля"}, "столбец 7: нет поля"},
      {"%2 и %1", {"а", "б"}, "б и а"},
      {"%1%1", {"x"}, "xx"},
      // No argument for it, or no number: kept as written.
      {"100 % и %3", {"a"}, "100 % и %3"},
      {"в конце %", {"a"}, "в конце %"},
      // An argument is put in as it is, never read for places itself.
      {"%1 и %2", {"%2", "б"}, "%2 и б"},
  };
  for (const Case& c : cases) EXPECT_EQ(tr(c.text, c.args), c.expected) << c.text;
  EXPECT_EQ(tr("Сохранить все", {}), "Save all");
}

}  // namespace
}  // namespace kviral
