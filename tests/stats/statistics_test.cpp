// The statistics handlers on the window's operations without a window.
#include <gtest/gtest.h>

#include <vector>

#include "code_page_literal.h"
#include "platform/worker.h"
#include "stats/statistics.h"
#include "support/fake_window.h"

namespace vt {

namespace {

// Byte order, enough for sources of ASCII letters.
class ByteCollation : public TextCollation {
 public:
  // Returns whatever sign std::string::compare gives, and the sort reads only that sign.
  int Compare(const Text& a, const Text& b) const override { return a.compare(b); }
};

// Starts with a non-empty text, so a test can tell that a copy really wrote an empty text.
class NoteClipboard : public Clipboard {
 public:
  Text ReadText() override { return text; }
  void WriteText(const Text& written) override { text = written; }
  Text text = "before";
};

using Row = std::pair<Text, Text>;

class StatisticsHandlers : public ::testing::Test {
 protected:
  // Replaces every row of the source list and puts each source into column 1, the column the count
  // handler reads.
  void SetSources(const std::vector<Text>& sources) {
    window_->DeleteAllRows(control::超级列表框1);
    for (const Text& source : sources) {
      const int row = window_->AppendRow(control::超级列表框1);
      window_->SetCellText(control::超级列表框1, row, 1, source);
    }
  }
  // The count runs on a worker. Its list and label writes wait on the fake's handover until this
  // loop takes them. The ASSERT stops the test if the worker outlives the time limit, so later
  // checks never see a half-filled list.
  void Count() {
    CountEntrySources(window_, generation_);
    ASSERT_TRUE(fake_.TakeEventsUntil([] { return RunningWorkerCount() == 0; }));
  }
  // Reads the result list as pairs of count (column 0) and source (column 1), in the displayed
  // order.
  std::vector<Row> CountRows() {
    std::vector<Row> rows;
    for (int r = 0; r < window_->RowCount(control::超级列表框2); ++r)
      rows.emplace_back(window_->CellText(control::超级列表框2, r, 0), window_->CellText(control::超级列表框2, r, 1));
    return rows;
  }

  FakeWindow fake_;
  std::shared_ptr<ControlOperations> window_ = fake_.Operations();
  // A fresh generation for each test, shared with the count handler.
  std::shared_ptr<CountGeneration> generation_ = std::make_shared<CountGeneration>();
};

TEST_F(StatisticsHandlers, CountSortAndCopyWithoutAWindow) {
  SetSources({"b", "a", "b", "c", "b", "a"});
  Count();
  // Six sources give b=3, a=2 and c=1. The label carries the six rows and the three distinct
  // sources.
  EXPECT_EQ(CountRows(), (std::vector<Row>{{"3", "b"}, {"2", "a"}, {"1", "c"}}));
  EXPECT_EQ(fake_.Label(), G("共计6个　　　　　　统计3个"));

  // By the source (column 1), ascending.
  fake_.Choose(control::组合框_排序列, 1);
  fake_.Choose(control::组合框_升降序, 0);
  // Both combo boxes are read at sort time, so Choose must come before SortStatisticsList.
  SortStatisticsList(*window_, ByteCollation());
  EXPECT_EQ(CountRows(), (std::vector<Row>{{"2", "a"}, {"3", "b"}, {"1", "c"}}));
  // By the count, descending.
  fake_.Choose(control::组合框_排序列, 0);
  fake_.Choose(control::组合框_升降序, 1);
  SortStatisticsList(*window_, ByteCollation());
  EXPECT_EQ(CountRows(), (std::vector<Row>{{"3", "b"}, {"2", "a"}, {"1", "c"}}));

  // A press on the source of the second row; then below the last row.
  NoteClipboard clipboard;
  HitTestRecord record{};
  // x = 105 and y = 25 fall into column 1 and row 1. After the descending sort, that row holds
  // source "a".
  CopyClickedCell(*window_, clipboard, record, FakeWindow::kColumnWidth + 5, FakeWindow::kRowHeight + 5, 0);
  EXPECT_EQ(clipboard.text, "a");
  EXPECT_EQ(fake_.Label(), "a");
  // y = 200 is row 10, but the list has only 3 rows. The hit test reports nowhere, and the
  // clipboard gets an empty text.
  CopyClickedCell(*window_, clipboard, record, 5, FakeWindow::kRowHeight * 10, 0);
  EXPECT_EQ(clipboard.text, "");
}

}  // namespace

}  // namespace vt
