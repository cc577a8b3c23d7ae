/*
 * Drives the count list through the Statistics fixture. Records enter 超级列表框1 with only their
 * source cell set, and 按钮4 counts them into 超级列表框2 while the label reports the totals. 按钮5 sorts
 * by the column and direction chosen in the two combo boxes, and pressing a cell copies it.
 * Several scenarios race a count against a second press, a running fetch or a window close, and
 * use StopWorkers to wait for the background work before reading rows.
 */
#include <set>

#include "scenarios/statistics_scenario.h"

namespace vt {

namespace {

// A occurs three times, B twice and C once. Rows follow where each source first appeared, which
// here matches count order only by chance.
TEST_F(Statistics, CountsEachDistinctSourceInFirstOccurrenceOrder) {
  SetSources({"A", "B", "A", "C", "B", "A"});
  Count();
  EXPECT_EQ(StatisticsRows(), (std::vector<StatisticsRow>{{"3", "A"}, {"2", "B"}, {"1", "C"}}));
  // The label is compared as raw code-page bytes; it must carry the record total 6 and the
  // distinct total 3 as digits.
  EXPECT_EQ(LabelText(),
            "\xB9\xB2\xBC\xC6"
            "6"
            "\xB8\xF6\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xA1\xCD\xB3\xBC\xC6"
            "3"
            "\xB8\xF6");
  // Counting the same records again must clear the earlier rows, giving 3 rows rather than 6.
  Count();  // cleared first, not doubled
  EXPECT_EQ(StatisticsRows().size(), 3u);
}

// "a" appears twice and counts 2, while "A", " a", "a " and the full-width letter each get a row
// of their own.
TEST_F(Statistics, SourcesAreEqualOnlyByteForByte) {
  const struct {
    const char* what;
    std::vector<Text> sources;
    std::vector<StatisticsRow> rows;
  } cases[] = {
      {"case, blanks and full width",
       {"a", "A", " a", "a ", G("ａ"), "a"},
       {{"2", "a"}, {"1", "A"}, {"1", " a"}, {"1", "a "}, {"1", G("ａ")}}},
      {"empty sources are one source", {"", "x", ""}, {{"2", ""}, {"1", "x"}}},
      {"one source for all", {"s", "s", "s", "s"}, {{"4", "s"}}},
  };
  for (const auto& c : cases) {
    SetSources(c.sources);
    Count();
    EXPECT_EQ(StatisticsRows(), c.rows) << c.what;
  }
}

// An empty record list empties the count list but writes no label, so the text set just before
// survives.
TEST_F(Statistics, AnEmptyRecordListClearsTheStatisticsAndLeavesTheLabel) {
  SetSources({"x"});
  Count();
  Controls().SetLabelText(control::透明标签1, "before");
  SetSources({});
  Count();
  EXPECT_TRUE(StatisticsRows().empty());
  EXPECT_EQ(LabelText(), "before");
}

// 40000 records cycle through 20000 sources, so each source occurs twice. The second press must
// replace the first count rather than mix its rows into the result.
TEST_F(Statistics, ACountStartedDuringAnotherSupersedesIt) {
  std::vector<Text> sources;
  for (int i = 0; i < 40000; ++i) sources.push_back("s" + std::to_string(i % 20000));
  SetSources(sources);
  // The second press comes before the first count has added a row.
  Window().ClickSoon(control::按钮4);
  Count();
  const auto rows = StatisticsRows();
  ASSERT_EQ(rows.size(), 20000u);
  for (std::size_t i = 0; i < rows.size(); ++i) ASSERT_EQ(rows[i], (StatisticsRow{"2", "s" + std::to_string(i)}));
  EXPECT_EQ(LabelText(), Concat(G("共计40000个　　　　　　统计20000"), G("个")));
}

// The fetch is still adding rows when the count starts; only rows present at the press are
// counted. Sources keep the leading space that the fetch extracts after "A".
TEST_F(Statistics, ACountDuringAFetchCountsTheFetchedRowsPresentAtThePress) {
  Controls().SetEditText(control::宝贝标题1, "A");
  Controls().SetEditText(control::宝贝标题, "B");
  Text text;
  for (int i = 0; i < 100000; ++i) text += Concat("A s", IntegerToText(i % 3), G(" B\r\n访客1\r\n"));
  Controls().SetEditText(control::编辑框5, text);
  Click(control::按钮1);
  ASSERT_TRUE(Window().WaitUntil([&] { return Controls().RowCount(control::超级列表框1) > 0; }));
  Count();
  // The rows present at the press were the fetch's first ones, s0, s1, s2 in turn.
  const auto rows = StatisticsRows();
  ASSERT_EQ(rows.size(), 3u);
  // With n rows present in the cycle s0, s1, s2, the counts are (n+2)/3, (n+1)/3 and n/3; for
  // example, n = 7 gives 3, 2 and 2.
  int present = 0;
  for (const auto& [count, source] : rows) present += TextToInteger(count);
  EXPECT_EQ(rows, (std::vector<StatisticsRow>{{IntegerToText((present + 2) / 3), " s0"},
                                              {IntegerToText((present + 1) / 3), " s1"},
                                              {IntegerToText(present / 3), " s2"}}));
  // The count leaves the fetch running to its full 100000 rows.
  EXPECT_EQ(Controls().RowCount(control::超级列表框1), 100000);
}

TEST_F(Statistics, AWindowClosedDuringACountEndsTheCount) {
  std::vector<Text> sources;
  for (int i = 0; i < 60000; ++i) sources.push_back("s" + std::to_string(i));
  SetSources(sources);
  Window().CloseSoon();  // comes before the count has added a row
  Click(control::按钮4);
  // The count's worker ends once the window is gone (its rows may still land during the
  // closing save's wait, as any worker's do), instead of waiting on a window that is gone.
  EXPECT_TRUE(Window().WaitUntil([&] { return Window().IsGone() && RunningWorkerCount() == 0; }));
  // Only an upper bound holds, since rows may still land while the window is closing.
  EXPECT_LE(Window().RowsShown(control::超级列表框2), 60000);
}

TEST_F(Statistics, SortsByCountNumericallyAndBySourceInTheLocalesOrder) {
  std::vector<Text> sources;
  for (int i = 0; i < 3; ++i) sources.push_back(G("上海"));
  for (int i = 0; i < 12; ++i) sources.push_back(G("北京"));
  for (int i = 0; i < 7; ++i) sources.push_back(G("天津"));
  sources.push_back("");
  SetSources(sources);
  Count();

  Click(control::按钮5);  // the first press sorts by count, largest first
  // Numeric order gives 12, 7, 3, 1; a text comparison would have put "7" first.
  EXPECT_EQ(Column(0), (std::vector<Text>{"12", "7", "3", "1"}));
  Choose(control::组合框_升降序, 0);
  Click(control::按钮5);
  EXPECT_EQ(Column(0), (std::vector<Text>{"1", "3", "7", "12"}));

  Choose(control::组合框_排序列, 1);
  Click(control::按钮5);  // pinyin: bei, shang, tian; the empty source first
  EXPECT_EQ(Column(1), (std::vector<Text>{"", G("北京"), G("上海"), G("天津")}));
  // Sorting moves whole rows, so each count stays beside its source.
  EXPECT_EQ(Column(0), (std::vector<Text>{"1", "12", "3", "7"}));  // rows keep their cells
  Choose(control::组合框_升降序, 1);
  Click(control::按钮5);
  EXPECT_EQ(Column(1), (std::vector<Text>{G("天津"), G("上海"), G("北京"), ""}));
}

TEST_F(Statistics, CountKeysAreReadAsIntegersAndLetterCaseCountsInTheCollation) {
  Controls().RunAsOneOperation([&] {
    for (const char* count : {"7", "１２", "3", "x", "-2"}) {
      const int row = Controls().AppendRow(control::超级列表框2);
      Controls().SetCellText(control::超级列表框2, row, 0, G(count));
    }
  });
  Choose(control::组合框_升降序, 0);
  Click(control::按钮5);
  // "x" lands between -2 and 3, and the full-width "１２" sorts as twelve.
  EXPECT_EQ(Column(0), (std::vector<Text>{"-2", "x", "3", "7", G("１２")}));

  Controls().DeleteAllRows(control::超级列表框2);
  for (const char* source : {"b", "B", "a", "A"}) {
    const int row = Controls().AppendRow(control::超级列表框2);
    Controls().SetCellText(control::超级列表框2, row, 1, source);
  }
  Choose(control::组合框_排序列, 1);
  Click(control::按钮5);
  const auto ascending = Column(1);
  // All four case variants stay as separate rows, and the descending order is the exact reverse of
  // the ascending one, so letter case breaks ties in the collation.
  EXPECT_EQ(std::set<Text>(ascending.begin(), ascending.end()).size(), 4u);
  Choose(control::组合框_升降序, 1);
  Click(control::按钮5);
  EXPECT_EQ(Column(1), std::vector<Text>(ascending.rbegin(), ascending.rend()));
}

TEST_F(Statistics, APressCopiesTheCellUnderItAndStillSelectsTheRow) {
  Window().SetClipboard("old");
  // A press that hits no row still overwrites the clipboard, replacing "old" with empty text, and
  // empties the label.
  Press(0, 0);  // an empty list: no row under the press
  EXPECT_EQ(ClipboardText(), "");
  EXPECT_EQ(LabelText(), "");

  SetSources({"A", "B", "A"});
  Count();
  Press(0, 0);
  EXPECT_EQ(ClipboardText(), "2");
  EXPECT_EQ(LabelText(), "2");
  Press(1, 1);
  EXPECT_EQ(ClipboardText(), "B");
  EXPECT_EQ(LabelText(), "B");
  EXPECT_EQ(Window().SelectedRow(control::超级列表框2), 1);
  EXPECT_EQ(Window().HitTestResult().item, 1);
  EXPECT_EQ(Window().HitTestResult().subItem, 1);

  const auto first = Window().CellPoint(control::超级列表框2, 0, 0);
  const auto second = Window().CellPoint(control::超级列表框2, 1, 0);
  // The y coordinate lies one row height plus 20 below the second and last row, so the hit test
  // finds no item.
  Window().PressList(control::超级列表框2, 60,
                     second.second + (second.second - first.second) + 20);  // below the last row
  EXPECT_EQ(ClipboardText(), "");
  EXPECT_EQ(LabelText(), "");
  EXPECT_EQ(Window().HitTestResult().item, -1);
}

}  // namespace

}  // namespace vt
