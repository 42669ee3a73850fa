#include "translation/translation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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
    ASSERT_EQ(useTranslations(KVIRAL_TEST_PROGRAM_DIR), "xx");
    ASSERT_EQ(translationLanguage(), "xx");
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

// One Russian text, two meanings: the context picks the translation, and
// a context the catalog does not have leaves the text as it is.
TEST_F(Translation, ContextTellsTheMeaning) {
  EXPECT_STREQ(tr("Выход"), "Exit");
  EXPECT_STREQ(trc("output signal", "Выход"), "Output");
  const char* russian = "Выход";
  EXPECT_EQ(trc("door", russian), russian);
  EXPECT_EQ(trc("output signal", nullptr), nullptr);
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

// The language follows the user's locale as gettext reads it: Russian, the
// language the texts are written in, for Russian and for no language at
// all; a language with a catalog for itself; English for every other.
TEST(UserLanguage, FollowsTheLocaleInGettextsOrder) {
  struct Case {
    LocaleEnvironment environment;  // LANGUAGE, LC_ALL, LC_MESSAGES, LANG
    std::vector<std::string> catalogs;
    const char* expected;
  };
  const std::vector<std::string> english{"en"};
  const Case cases[] = {
      // Nothing set, the C locale: the texts as written.
      {{}, english, "ru"},
      {{nullptr, "", "", ""}, english, "ru"},
      {{nullptr, "C", nullptr, nullptr}, english, "ru"},
      {{nullptr, "POSIX", nullptr, nullptr}, english, "ru"},
      {{nullptr, nullptr, nullptr, "C.UTF-8"}, english, "ru"},
      // Russian in any form.
      {{nullptr, nullptr, nullptr, "ru_RU.UTF-8"}, english, "ru"},
      {{nullptr, "ru_UA.KOI8-U", nullptr, nullptr}, english, "ru"},
      {{nullptr, nullptr, "ru", nullptr}, english, "ru"},
      // English, and every language without a catalog.
      {{nullptr, nullptr, nullptr, "en_US.UTF-8"}, english, "en"},
      {{nullptr, nullptr, nullptr, "en_GB"}, english, "en"},
      {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, english, "en"},
      {{nullptr, "fr_FR@euro", nullptr, nullptr}, english, "en"},
      {{nullptr, nullptr, "ja_JP.eucJP", nullptr}, english, "en"},
      {{nullptr, nullptr, nullptr, "de_DE.UTF-8"}, {}, "en"},
      // LC_ALL before LC_MESSAGES before LANG; an empty one counts as unset.
      {{nullptr, "ru_RU.UTF-8", "de_DE", "en_US"}, english, "ru"},
      {{nullptr, "de_DE", "ru_RU", "ru_RU"}, english, "en"},
      {{nullptr, nullptr, "ru_RU", "en_US"}, english, "ru"},
      {{nullptr, "", "", "de_DE"}, english, "en"},
      {{nullptr, "C", "de_DE", "de_DE"}, english, "ru"},
      // LANGUAGE before them all, its first language that is Russian or
      // has a catalog; the locale's language after it.
      {{"de:ru", nullptr, nullptr, "de_DE.UTF-8"}, english, "ru"},
      {{"ru:en", nullptr, nullptr, "en_US.UTF-8"}, english, "ru"},
      {{"de:en:ru", nullptr, nullptr, "ru_RU.UTF-8"}, english, "en"},
      {{"en_GB", "ru_RU.UTF-8", nullptr, nullptr}, english, "en"},
      {{"de:fr", nullptr, nullptr, "ru_RU.UTF-8"}, english, "ru"},
      {{"de:fr", nullptr, nullptr, "it_IT"}, english, "en"},
      {{"", nullptr, nullptr, "de_DE"}, english, "en"},
      // LANGUAGE is not read in the C locale, but is in C.UTF-8.
      {{"en", "C", nullptr, nullptr}, english, "ru"},
      {{"en", nullptr, nullptr, "POSIX"}, english, "ru"},
      {{"en", nullptr, nullptr, nullptr}, english, "ru"},
      {{"de", "C.UTF-8", nullptr, nullptr}, english, "en"},
      {{"ru", "C.UTF-8", nullptr, nullptr}, english, "ru"},
      // A catalog of the language itself, by its full name or by language.
      {{"xx", "C.UTF-8", nullptr, nullptr}, {"xx"}, "xx"},
      {{nullptr, nullptr, nullptr, "pt_BR.UTF-8"}, {"en", "pt_BR", "pt"}, "pt_BR"},
      {{nullptr, nullptr, nullptr, "pt_PT.UTF-8"}, {"en", "pt_BR", "pt"}, "pt"},
  };
  for (const Case& c : cases) {
    const auto shown = [](const char* value) {
      return value == nullptr ? std::string("(unset)") : "\"" + std::string(value) + "\"";
    };
    EXPECT_EQ(userLanguage(c.environment, c.catalogs), c.expected)
        << "LANGUAGE=" << shown(c.environment.language) << " LC_ALL=" << shown(c.environment.lcAll)
        << " LC_MESSAGES=" << shown(c.environment.lcMessages)
        << " LANG=" << shown(c.environment.lang);
  }
}

// useTranslations() takes the language from the environment each time:
// Russian keeps the texts themselves, whatever catalogs there are; a
// language whose locale is not installed still reads its catalog.
TEST(UseTranslations, ChoosesByTheEnvironment) {
  const char* russian = "Сохранить все";
  unsetenv("LANGUAGE");
  unsetenv("LC_MESSAGES");
  unsetenv("LANG");
  setenv("LC_ALL", "ru_RU.UTF-8", 1);
  EXPECT_EQ(useTranslations(KVIRAL_TEST_PROGRAM_DIR), "ru");
  EXPECT_EQ(tr(russian), russian);
  setenv("LC_ALL", "C", 1);
  setenv("LANGUAGE", "xx", 1);
  EXPECT_EQ(useTranslations(KVIRAL_TEST_PROGRAM_DIR), "ru");
  EXPECT_EQ(tr(russian), russian);
  // No such locale on most machines, and no catalog but xx's.
  setenv("LC_ALL", "xx_YY.UTF-8", 1);
  unsetenv("LANGUAGE");
  EXPECT_EQ(useTranslations(KVIRAL_TEST_PROGRAM_DIR), "xx");
  EXPECT_EQ(translationLanguage(), "xx");
  EXPECT_STREQ(tr(russian), "Save all");
}

// The catalogs are found where the program looks for them.
TEST(UserLanguage, CatalogsBesideTheProgram) {
  EXPECT_EQ(catalogLanguages(KVIRAL_TEST_PROGRAM_DIR), std::vector<std::string>{"xx"});
  EXPECT_TRUE(catalogLanguages("/nonexistent/bin").empty());
}

}  // namespace
}  // namespace kviral
