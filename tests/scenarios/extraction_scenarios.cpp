#include "extract/extraction.h"
#include "scenarios/scenario.h"
#include "support/visitor_text_generator.h"

namespace vt {

namespace {

using Row = std::array<Text, 4>;

class Extraction : public Scenario {
 protected:
  void SetTitles(const char* lineStart, const char* itemTitle) {
    Controls().SetEditText(control::宝贝标题1, G(lineStart));
    Controls().SetEditText(control::宝贝标题, G(itemTitle));
  }

  // The record pasted into the visitor box the given number of times.
  Text PasteRecords(const char* record, int times) {
    Text text;
    for (int i = 0; i < times; ++i) text += G(record);
    Controls().SetEditText(control::编辑框5, text);
    return text;
  }

  std::vector<Row> Rows() {
    std::vector<Row> rows;
    for (int r = 0; r < Controls().RowCount(control::超级列表框1); ++r)
      rows.push_back({Cell(control::超级列表框1, r, 0), Cell(control::超级列表框1, r, 1),
                      Cell(control::超级列表框1, r, 2), Cell(control::超级列表框1, r, 3)});
    return rows;
  }

  // Presses the button and waits until every fetch has finished.
  void Fetch(ControlName button) {
    Click(button);
    StopWorkers();
    Window().ProcessEvents();
  }

  // The rows and label of a fetch of the text: the rows given, numbered from 1.
  void ExpectRows(const Text& lineStart, const Text& itemTitle, const Text& text,
                  const std::vector<std::array<Text, 3>>& records) {
    Controls().SetEditText(control::宝贝标题1, lineStart);
    Controls().SetEditText(control::宝贝标题, itemTitle);
    Controls().SetEditText(control::编辑框5, text);
    Fetch(control::按钮1);
    std::vector<Row> expected;
    for (const auto& record : records)
      expected.push_back({IntegerToText(static_cast<int>(expected.size()) + 1), record[0], record[1], record[2]});
    EXPECT_EQ(Rows(), expected);
    EXPECT_EQ(LabelText(), Concat(G("共计"), IntegerToText(static_cast<int>(expected.size())), G("个")));
  }

  std::vector<Row> ManualFetchOf(const char* subject) {
    Controls().SetEditText(control::编辑框5, G(subject));
    Fetch(control::按钮1);
    return Rows();
  }
};

TEST_F(Extraction, ManualFetchListsOneRowPerRecord) {
  SetTitles("A", "B");
  const struct {
    const char* what;
    const char* subject;
    std::vector<Row> rows;
  } cases[] = {
      {"record over three lines", "A src1 B\r\nloc1\r\n访客7\r\n", {{"1", " src1", "loc1", "7"}}},
      {"title on a line of its own", "A src1\r\nB\r\nloc1\r\n访客7\r\n", {{"1", " src1", "loc1", "7"}}},
      {"no location line", "A src1 B\r\n访客7\r\n", {{"1", " src1", "", "7"}}},
      {"blank before the line-start text", " A src1 B\r\nloc1\r\n访客7\r\n", {}},
      {"letters of any case", "a src1 b\r\nloc1\r\n访客7\r\n", {{"1", " src1", "loc1", "7"}}},
      {"two records",
       "A s1 B\r\nl1\r\n访客1\r\nnoise\r\nA s2 B\r\nl2\r\n访客 2 \r\n",
       {{"1", " s1", "l1", "1"}, {"2", " s2", "l2", " 2"}}},
      {"empty text", "", {}},
  };
  for (const auto& c : cases) {
    const std::vector<Row> expected = [&] {
      std::vector<Row> converted;
      for (const Row& row : c.rows)
        converted.push_back({G(row[0].c_str()), G(row[1].c_str()), G(row[2].c_str()), G(row[3].c_str())});
      return converted;
    }();
    EXPECT_EQ(ManualFetchOf(c.subject), expected) << c.what;
  }
}

TEST_F(Extraction, TitleTextsActAsPatternSyntax) {
  SetTitles("A", "B.");
  EXPECT_EQ(ManualFetchOf("A s Bx\r\nl\r\n访客1").size(), 1u);
  SetTitles("A", "B(");
  EXPECT_EQ(ManualFetchOf("A s B(\r\nl\r\n访客1").size(), 0u);
}

TEST_F(Extraction, StatusLabelCountsTheRowsAndStaysWhenNothingIsFound) {
  SetTitles("A", "B");
  ManualFetchOf("A 1 B\r\n访客1\r\nA 2 B\r\n访客2\r\nA 3 B\r\n访客3\r\n");
  EXPECT_EQ(LabelText(), G("共计3个"));
  EXPECT_TRUE(ManualFetchOf("nothing here").empty());
  EXPECT_EQ(LabelText(), G("共计3个"));
}

TEST_F(Extraction, AutomaticFetchAppendsRowsAndTextAndTakesTheVisitorNumber) {
  SetTitles("A", "B");
  const Text ten = PasteRecords("A s B\r\n访客x\r\n", 10);
  Fetch(control::按钮1);
  ASSERT_EQ(Rows().size(), 10u);

  const Text clip = G("访客编号 77 \r\nA c1 B\r\nloc\r\n访客9\r\n");
  Window().SetClipboard(clip);
  Fetch(control::按钮2);
  Fetch(control::按钮2);
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[10], (Row{"11", " c1", "loc", "9"}));
  EXPECT_EQ(rows[11], (Row{"12", " c1", "loc", "9"}));
  EXPECT_EQ(LabelText(), G("共计12个"));
  EXPECT_EQ(Controls().EditText(control::编辑框5), Concat(ten, clip, clip));
  EXPECT_EQ(Controls().EditText(control::宝贝标题2), "77");

  Window().SetClipboard(G("访客编号 5\r\nno records"));
  Fetch(control::按钮2);
  EXPECT_EQ(Controls().EditText(control::宝贝标题2), "5");
  EXPECT_EQ(Rows().size(), 12u);
  Window().SetClipboard("");
  Fetch(control::按钮2);
  EXPECT_EQ(Controls().EditText(control::宝贝标题2), "");
}

TEST_F(Extraction, FetchesPressedInQuickSuccessionRunOneAfterAnother) {
  SetTitles("A", "B");
  PasteRecords("A src B\r\nloc\r\n访客1\r\n", 30000);
  Window().SetClipboard(G("A clip B\r\n访客2\r\n"));
  // Each press while the earlier fetch is still adding rows.
  Click(control::按钮1);
  Click(control::按钮1);
  Click(control::按钮2);
  StopWorkers();
  Window().ProcessEvents();
  const auto rows = Rows();
  ASSERT_EQ(rows.size(), 30001u);
  for (std::size_t r = 0; r < rows.size(); ++r) ASSERT_EQ(rows[r][0], IntegerToText(static_cast<int>(r) + 1));
  EXPECT_EQ(rows[29999][1], " src");
  EXPECT_EQ(rows[30000][1], " clip");
  EXPECT_EQ(LabelText(), G("共计30001个"));
}

TEST_F(Extraction, GeneratedTextsGiveTheRecordsTheyWereMadeOf) {
  for (const std::size_t records : {1'000, 20'000}) {
    const VisitorText visitors = GenerateVisitorText(records, 40, static_cast<unsigned>(records), true);
    ExpectRows(visitors.lineStart, visitors.itemTitle, visitors.text, visitors.records);
  }
}

TEST_F(Extraction, OddTextsGiveTheirRecords) {
  const struct {
    const char* name;
    Text lineStart, itemTitle, text;
    std::vector<std::array<Text, 3>> records;
  } cases[] = {
      // The line-start text's own group is the first cell; the record's groups shift right.
      {"groups of the titles, one unset",
       "(x)?A",
       "B",
       G("A src B\r\n访客1\r\nxA two B\r\n访客2\r\n"),
       {{"", " src", ""}, {"x", " two", ""}}},
      // A match never spans a byte the code page does not know, so only the third record is
      // found; the bytes before it shift nothing.
      {"invalid and lone bytes",
       "A",
       "B",
       Concat("\x81\x30\xFF\r\nA s B\r\n", G("访客1"), "\x80\r\nA \xA1 B\r\n", G("访客2\r\nA t B 访客3")),
       {{" t", "", "3"}}},
      {"blank lines, lone CR, no-break spaces",
       "A",
       "B",
       Concat("\r\r\nA", G("\u00A0s\u3000B\r访客 1 \r\n\r\nA  B\r\n访客")),
       {{G("\u00A0s"), "", " 1"}, {"", "", ""}}},
      {"an empty group 1 and a match at the very end", "A", "B", G("AB访客"), {{"", "", ""}}},
  };
  for (const auto& odd : cases) {
    SCOPED_TRACE(odd.name);
    ExpectRows(odd.lineStart, odd.itemTitle, odd.text, odd.records);
  }
}

// Visitor records whose item title runs away on the lines between them: good records
// "来源：gN Xaac" and lines of X, 36 letters a and a d, on which the title (?:a|aa)*c tries
// every way of splitting the a's before it fails.
class RunawayTitle : public Extraction {
 protected:
  void SetUp() override {
    Extraction::SetUp();
    SetTitles("来源：", "X(?:a|aa)*c");
  }
  void AddGoodRecords(int from, int to) {
    for (int n = from; n < to; ++n) {
      const std::string number = std::to_string(n);
      text_ += G(("来源：g" + number + " Xaac\r\nloc" + number + "\r\n访客" + number + "\r\n").c_str());
      records_.push_back({IntegerToText(static_cast<int>(records_.size()) + 1), "g" + number, "loc" + number, number});
    }
  }
  void AddRunawayLines(int count) {
    for (int n = 0; n < count; ++n) text_ += G(("来源：bad X" + std::string(36, 'a') + "d\r\n").c_str());
  }
  void FetchTheText() {
    Controls().SetEditText(control::编辑框5, text_);
    Fetch(control::按钮1);
  }

  Text text_;
  std::vector<Row> records_;  // the rows of the good records, numbered
};

// A plain pass without the engine's limits finds the good records and nothing on the
// runaway lines (8 s for this text); the fetch finds the same, and says which lines cost it.
TEST_F(RunawayTitle, ManyRunawayLinesCostOnlyThemselvesAndAreTold) {
  AddGoodRecords(0, 50);
  AddRunawayLines(70);
  AddGoodRecords(50, 100);
  Window().AnswerInformationBoxes();
  FetchTheText();
  EXPECT_EQ(Rows(), records_);
  EXPECT_EQ(LabelText(), G("共计100个"));
  const auto seen = Window().InformationBoxes();
  ASSERT_EQ(seen.shown, 1);
  EXPECT_EQ(seen.title, G("信息："));
  EXPECT_EQ(seen.text, G("有70行查找时超出了限度（多半是行首文字或宝贝标题的写法所致），这些行里的记录没有列出。"
                         "已找到的记录都已列出。"));
}

class RunawayTitleWithAShortSearchBudget : public RunawayTitle {
 protected:
  std::chrono::milliseconds FetchSearchBudget() override { return std::chrono::milliseconds(300); }
};

TEST_F(RunawayTitleWithAShortSearchBudget, AFetchThatOutlastsItsBudgetKeepsItsRowsAndTellsTheLinesLeft) {
  AddGoodRecords(0, 50);
  AddRunawayLines(5000);  // seconds of searching
  AddGoodRecords(50, 100);
  Window().AnswerInformationBoxes();
  FetchTheText();
  records_.resize(50);
  EXPECT_EQ(Rows(), records_);
  EXPECT_EQ(LabelText(), G("共计50个"));
  const auto seen = Window().InformationBoxes();
  ASSERT_EQ(seen.shown, 1);
  EXPECT_EQ(seen.title, G("信息："));
  const Text before = G("查找用时过长，已经停止：最后");
  const std::size_t after = seen.text.find(G("行没有查找。"));
  ASSERT_TRUE(seen.text.starts_with(before) && after != Text::npos) << ToUtf8(seen.text);
  EXPECT_TRUE(seen.text.ends_with(G("已找到的记录都已列出。"))) << ToUtf8(seen.text);
  const int linesLeft = std::stoi(seen.text.substr(before.size(), after - before.size()));
  EXPECT_GT(linesLeft, 150);  // somewhere among the runaway lines, before the last 50 records
  EXPECT_LE(linesLeft, 5150);
}

TEST_F(Extraction, ClosingTheWindowDuringAFetchEndsItWithoutTouchingTheWindow) {
  SetTitles("A", "B");
  PasteRecords("A src B\r\n访客1\r\n", 200000);
  int rowsWhenGone = -1;  // rows may still land during the closing save's wait, none after
  Window().Listen(kMainWindow, WindowEvent::WillBeDestroyed,
                  [&](const PointerPress&) { rowsWhenGone = Controls().RowCount(control::超级列表框1); });
  Click(control::按钮1);
  Window().Close();
  StopWorkers();
  EXPECT_EQ(Window().RowsShown(control::超级列表框1), rowsWhenGone);
}

}  // namespace

}  // namespace vt
