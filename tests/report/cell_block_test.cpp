// Blocks of cells through the clipboard: what spreadsheets, reports and
// hand-typed text paste, and what a copy gives back.
#include "report/cell_block.h"

#include <gtest/gtest.h>

namespace kviral {
namespace {

struct ParseCase {
  const char* name;
  const char* text;
  CellBlock cells;
};

class ParseCellBlock : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseCellBlock, ReadsTheCells) {
  EXPECT_EQ(parseCellBlock(GetParam().text), GetParam().cells);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCellBlock,
    testing::Values(ParseCase{"Tabs", "1\t2\n3\t-\n", {{"1", "2"}, {"3", "-"}}},
                    ParseCase{"WindowsLineEnds", "1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
                    ParseCase{"OldMacLineEnds", "1\r2", {{"1"}, {"2"}}},
                    ParseCase{"NoLastLineEnd", "1\t2", {{"1", "2"}}},
                    ParseCase{"Commas", "1, 2,3\n", {{"1", "2", "3"}}},
                    // With a tab anywhere, commas are text.
                    ParseCase{"TabsBeforeCommas", "1,2\t3\n", {{"1,2", "3"}}},
                    ParseCase{"EmptyFieldsKept", "\t\t1\n", {{"", "", "1"}}},
                    ParseCase{"RaggedRows", "1\n2,3\n", {{"1"}, {"2", "3"}}},
                    ParseCase{"BlankLineInside", "1\n\n2\n", {{"1"}, {""}, {"2"}}},
                    ParseCase{"Quoted", "\"1,5\",\"a \"\"b\"\"\"\n", {{"1,5", "a \"b\""}}},
                    ParseCase{"QuotedLineEnd", "\"1\n2\"\t3", {{"1\n2", "3"}}},
                    ParseCase{"QuotedBlanksKept", "\" 1 \",2", {{" 1 ", "2"}}},
                    ParseCase{"Nothing", "", {}},
                    ParseCase{"Cyrillic", "А1\tZ1\n", {{"А1", "Z1"}}}),
    [](const testing::TestParamInfo<ParseCase>& param) { return std::string(param.param.name); });

TEST(CellBlock, CopiedTextPastesBack) {
  const CellBlock block{{"1", "-", "x\ty"}, {"12", "\"q\"", ""}};
  EXPECT_EQ(tabSeparated(block), "1\t-\t\"x\ty\"\n12\t\"\"\"q\"\"\"\t\n");
  EXPECT_EQ(parseCellBlock(tabSeparated(block)), block);
}

TEST(CellBlock, HtmlTableEscapes) {
  EXPECT_EQ(htmlCellTable({{"1", "<2>"}, {"&"}}),
            "<table><tr><td>1</td><td>&lt;2&gt;</td></tr><tr><td>&amp;</td></tr></table>");
}

}  // namespace
}  // namespace kviral
