// An automaton's tables as the window shows them, in every form, against
// files written out by hand.
#include "report/automaton_tables.h"

#include <gtest/gtest.h>

#include "files/load.h"
#include "tests/files/outcome.h"
#include "tests/files/test_folder.h"
#include "tests/model/model_builders.h"

namespace kviral {
namespace {

using test::readBytes;
using test::testData;

// The KISS2 fixture: idle (reset) is A1, busy A2, done A3; patterns 00..11
// are Z1..Z4; outputs 01, 00, 10 are 1, 2, 3.
Workspace sampleWorkspace() {
  Workspace workspace = Workspace::atStart();
  Result<AnyAutomaton> loaded = loadAutomaton(testData("files/sample.kiss2"), workspace);
  EXPECT_EQ(test::failure(loaded), std::nullopt);
  if (!loaded) return workspace;
  workspace.enter(std::move(loaded).value());
  workspace.process(AutomatonKind::Mealy);
  return workspace;
}

TEST(AutomatonTables, TheFixtureReadsAsWrittenOutByHand) {
  const Workspace workspace = sampleWorkspace();
  EXPECT_EQ(test::rowsOf(workspace.mealy), (test::MealyRows{
                                               {{1, 2}, {2, 3}, {1, 2}, {0, 0}},
                                               {{2, 2}, {0, 0}, {1, 1}, {1, 1}},
                                               {{0, 0}, {0, 0}, {0, 0}, {1, 0}},
                                           }));
  EXPECT_EQ(workspace.mealy.outputCount(), 3);
}

struct FormatCase {
  TableFormat format;
  const char* golden;
};

class AutomatonTableForms : public testing::TestWithParam<FormatCase> {};

TEST_P(AutomatonTableForms, MatchTheGoldenFile) {
  EXPECT_EQ(tablesText(sampleWorkspace(), AutomatonId::Mealy, GetParam().format),
            readBytes(testData(std::string("tables/") + GetParam().golden)));
}

INSTANTIATE_TEST_SUITE_P(Sample, AutomatonTableForms,
                         testing::Values(FormatCase{TableFormat::Text, "sample.txt"},
                                         FormatCase{TableFormat::Csv, "sample.csv"},
                                         FormatCase{TableFormat::Markdown, "sample.md"},
                                         FormatCase{TableFormat::Latex, "sample.tex"},
                                         FormatCase{TableFormat::Html, "sample.html"}),
                         [](const testing::TestParamInfo<FormatCase>& testCase) {
                           return std::string(testCase.param.golden).substr(7);
                         });

// The window's Moore grid: the marks row W, the states row A, then an input a row.
TEST(AutomatonTables, MooreIsOneMarkedTable) {
  const std::vector<TextTable> tables =
      automatonTables(test::makeMoore(2, {2, 0}, {{2, 0}, {1, 2}}), "Автомат Мура");
  ASSERT_EQ(tables.size(), 1u);
  EXPECT_EQ(tables[0].headerRows, 2);
  EXPECT_EQ(toText(tables[0]),
            "Автомат Мура: отмеченная таблица переходов\n"
            "W   2   -\n"
            "A   A1  A2\n"
            "Z1  2   1\n"
            "Z2  -   2\n");
}

}  // namespace
}  // namespace kviral
