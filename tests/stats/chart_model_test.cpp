/*
 * Checks how MakeChartModel turns count rows into bars and a title, and how ShareText rounds a
 * part of a whole to a percentage with one decimal.
 */
#include <gtest/gtest.h>

#include <string>

#include "code_page_literal.h"
#include "stats/chart_model.h"

namespace vt {

namespace {

TEST(ChartModel, TwentySourcesInTheListsOrderAndTheRestAsOneBar) {
  std::vector<CountRow> rows;
  // Row 0 counts 30 and the other 22 rows count 1 each, so the total is 30 + 22 = 52. Source s0
  // gets 30/52 = 57.69%, shown as 57.7%. Rows 20 to 22 go past the twenty kept bars and fold into
  // one last bar: 3/52 = 5.77%, shown as 5.8%.
  for (int i = 0; i < 23; ++i) rows.push_back({IntegerToText(i == 0 ? 30 : 1), "s" + std::to_string(i)});
  // An empty source still takes its own bar in list order, under the empty-source label.
  rows[5].source = "";
  const ChartModel model = MakeChartModel(rows);
  EXPECT_EQ(model.total, 52);
  EXPECT_EQ(model.title, G("入店来源统计　共计 52 个"));
  ASSERT_EQ(model.bars.size(), 21u);
  EXPECT_EQ(model.bars[0].label, "s0");
  EXPECT_EQ(model.bars[0].value, "30 (57.7%)");
  EXPECT_EQ(model.bars[5].label, G("（空）"));
  EXPECT_EQ(model.bars[19].label, "s19");
  EXPECT_EQ(model.bars[20].label, G("其他"));
  EXPECT_EQ(model.bars[20].count, 3);
  EXPECT_EQ(model.bars[20].value, "3 (5.8%)");
}

TEST(ChartModel, SharesAreRoundedHalfUpToATenth) {
  const struct {
    std::int64_t part, all;
    const char* share;
  } cases[] = {{1, 3, "33.3%"}, {2, 3, "66.7%"}, {1, 8, "12.5%"}, {1, 16, "6.3%"}, {5, 5, "100.0%"}, {0, 0, "0.0%"}};
  // An empty whole (0/0) gives 0.0% instead of a division by zero.
  for (const auto& c : cases) EXPECT_EQ(ShareText(c.part, c.all), c.share) << c.part << "/" << c.all;
}

TEST(ChartModel, CountsThatAreNoNumbersCountAsNone) {
  // "x" and "-4" count as 0, and the full-width digits count as 12, so 12 is the whole total.
  const ChartModel model = MakeChartModel({{"x", "a"}, {"-4", "b"}, {G("１２"), "c"}});
  EXPECT_EQ(model.total, 12);
  EXPECT_EQ(model.bars[0].count, 0);
  EXPECT_EQ(model.bars[1].count, 0);
  EXPECT_EQ(model.bars[2].value, "12 (100.0%)");
}

}  // namespace

}  // namespace vt
