#include "ui/common/qt_translation.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cstdlib>

namespace kviral {
namespace {

// The forms' texts reach the catalog through the translator, whatever
// their context; a text without a translation stays as it is.
TEST(GettextTranslator, AnswersTheFormsFromTheCatalog) {
  setenv("LC_ALL", "C.UTF-8", 1);
  setenv("LANGUAGE", "xx", 1);
  int argc = 0;
  QCoreApplication application(argc, nullptr);
  useTranslations(KVIRAL_TEST_PROGRAM_DIR);
  GettextTranslator translator;
  ASSERT_TRUE(QCoreApplication::installTranslator(&translator));

  EXPECT_EQ(QCoreApplication::translate("MainWindow", "Преобразовать автоматы"),
            QStringLiteral("Convert automata"));
  EXPECT_EQ(QCoreApplication::translate("AboutDialog", "Сохранить все"),
            QStringLiteral("Save all"));
  EXPECT_EQ(QCoreApplication::translate("MainWindow", "Загрузить..."),
            QStringLiteral("Загрузить..."));
  EXPECT_EQ(qtr("Сохранить все"), QStringLiteral("Save all"));
}

}  // namespace
}  // namespace kviral
