#include "translation/translation.h"

#include <gtest/gtest.h>

#include <clocale>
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

}  // namespace
}  // namespace kviral
