/*
 * Checks how a report list is turned into text, for the clipboard as tab-separated rows and for a
 * file as CSV, and which context-menu items a list gets. The Table helper builds a ListTable with
 * one ColumnCells per title from rows given as text arrays. The menu checks follow the items'
 * enabled states over row counts and selections, and the file names the menu proposes for a date.
 */
#include <gtest/gtest.h>

#include "code_page_literal.h"
#include "shell/list_menu.h"
#include "shell/list_table.h"

namespace vt {

namespace {

ListTable Table(const TextArray& titles, const std::vector<TextArray>& rows) {
  ListTable table{titles, std::vector<ColumnCells>(titles.size())};
  for (const TextArray& row : rows)
    for (std::size_t column = 0; column < titles.size(); ++column) table.columns[column].AddOwnCell(row[column]);
  return table;
}

TEST(ListTable, CellsThatWouldBreakTheTableAreQuotedForEachSeparator) {
  const struct {
    Text cell, tabbed, csv;
  } cases[] = {
      {"plain", "plain", "plain"},
      {"a,b", "a,b", "\"a,b\""},
      {"a\tb", "\"a\tb\"", "a\tb"},
      {"say \"hi\"", "\"say \"\"hi\"\"\"", "\"say \"\"hi\"\"\""},
      {"two\r\nlines", "\"two\r\nlines\"", "\"two\r\nlines\""},
      {"lone\nfeed", "\"lone\nfeed\"", "\"lone\nfeed\""},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    // Tab-separated text quotes a cell only for a tab, a quote or a line break, and CSV for a
    // comma, a quote or a line break; a quote inside is doubled either way, and the empty cell
    // stays bare.
    EXPECT_EQ(TabSeparatedRow({"1", c.cell}), "1\t" + c.tabbed) << c.cell;
    // CSV output always begins with the UTF-8 byte order mark, and every line, the titles
    // included, ends in CRLF.
    EXPECT_EQ(CsvBytes(Table({"t"}, {{c.cell}})), "\xEF\xBB\xBFt\r\n" + c.csv + "\r\n") << c.cell;
  }
}

TEST(ListTable, TheWholeTableHasItsTitlesFirstAndCrLfAfterEveryRow) {
  const ListTable table = Table({G("次数"), G("入店来源")}, {{"3", G("淘宝搜索")}, {"1", ""}});
  EXPECT_EQ(TabSeparatedTable(table), G("次数\t入店来源\r\n3\t淘宝搜索\r\n1\t\r\n"));
  // A table with no rows still yields its title line.
  EXPECT_EQ(TabSeparatedTable(Table({"a", "b"}, {})), "a\tb\r\n");
}

TEST(ListTable, CsvIsUtf8WithAMarkAlsoForCharactersBeyondGbk) {
  const ListTable table = Table({G("入店来源")}, {{G("😀한")}});
  // Characters outside GBK, such as an emoji and Hangul, come out as their UTF-8 bytes.
  EXPECT_EQ(CsvBytes(table), "\xEF\xBB\xBF入店来源\r\n😀한\r\n");
}

TEST(ListMenu, ItemsNeedingRowsAreGreyedAndOnlyTheCountListHasAChart) {
  auto enabled = [](const std::vector<ListMenuItem>& items) {
    std::vector<bool> states;
    for (const ListMenuItem& item : items) states.push_back(item.enabled);
    return states;
  };
  // The second argument is the row count and the third the selected row: with 3 rows and -1 only
  // the first item is greyed, and with 0 rows every item is.
  const auto counts = ListMenuItems(control::超级列表框2, 3, 1);
  ASSERT_EQ(counts.size(), 4u);
  EXPECT_EQ(counts[0].label, G("复制本行"));
  EXPECT_EQ(counts[1].label, G("复制全部"));
  EXPECT_EQ(counts[2].label, G("导出为 CSV…"));
  EXPECT_EQ(counts[3].label, G("显示图表…"));
  EXPECT_EQ(enabled(counts), (std::vector<bool>{true, true, true, true}));
  EXPECT_EQ(enabled(ListMenuItems(control::超级列表框2, 3, -1)), (std::vector<bool>{false, true, true, true}));
  EXPECT_EQ(enabled(ListMenuItems(control::超级列表框2, 0, -1)), (std::vector<bool>{false, false, false, false}));
  // 超级列表框1 gets only three items, with no chart.
  EXPECT_EQ(enabled(ListMenuItems(control::超级列表框1, 2, 2)), (std::vector<bool>{false, true, true}));
}

TEST(ListMenu, ProposedNamesCarryTheDay) {
  // The date is written as eight digits, zero-padded, so {2027, 1, 5} gives 20270105.
  EXPECT_EQ(ExportFileName(control::超级列表框2, {2026, 12, 13}), G("入店来源统计-20261213.csv"));
  EXPECT_EQ(ExportFileName(control::超级列表框1, {2027, 1, 5}), G("访客记录-20270105.csv"));
  EXPECT_EQ(ChartFileName({2026, 3, 9}), G("入店来源图表-20260309.png"));
}

}  // namespace

}  // namespace vt
