/*
 * Checks LayOutChart on models built from count rows, measured with a font of 7 pixels per byte
 * and 16-pixel lines. One case checks that bars share a left edge, scale with their counts, and
 * keep each count and label beside its bar, all inside the chart. The other checks that the bar
 * length and the cut on long labels grow with the screen scale.
 */
#include <gtest/gtest.h>

#include "shell/chart_layout.h"

namespace vt {

namespace {

// Every character 7 pixels wide, lines 16 high.
const ChartFont kFont{[](const Text& text) { return static_cast<int>(text.size()) * 7; }, 16};

ChartModel Model(const std::vector<std::int64_t>& counts) {
  std::vector<CountRow> rows;
  // Every count becomes a row holding the count as text and the same source "source".
  for (const std::int64_t count : counts) rows.push_back({IntegerToText(count), "source"});
  return MakeChartModel(rows);
}

TEST(ChartLayout, BarsAreInProportionToTheCountsAndStartTogether) {
  const ChartLayout layout = LayOutChart(Model({40, 30, 10, 1}), kFont, 1.0);
  ASSERT_EQ(layout.bars.size(), 4u);
  const ChartRect& longest = layout.bars[0].bar;
  // The longest bar is 320 pixels at scale 1, and each other bar takes its share: 30/40 gives 240
  // and 1/40 gives 8.
  EXPECT_EQ(longest.width, 320);
  const int widths[] = {320, 240, 80, 8};
  for (std::size_t i = 1; i < 4; ++i) {
    const ChartBarPlace& place = layout.bars[i];
    EXPECT_EQ(place.bar.left, longest.left);
    EXPECT_EQ(place.bar.width, widths[i]);
    EXPECT_GT(place.bar.top, layout.bars[i - 1].bar.top + longest.height);
    EXPECT_GT(place.value.left, place.bar.left + place.bar.width);  // the count after its bar
    EXPECT_LT(place.label.left + place.label.width, place.bar.left);
  }
  const ChartBarPlace& last = layout.bars.back();
  EXPECT_LE(last.value.left + last.value.width, layout.width);
  EXPECT_LE(last.label.top + last.label.height, layout.height);
  EXPECT_LT(layout.title.top + layout.title.height, layout.bars[0].label.top);
}

TEST(ChartLayout, ScalesWithTheScreenAndCutsLongSources) {
  ChartModel model = Model({5});
  model.bars[0].label = Text(100, 'x');
  const ChartLayout normal = LayOutChart(model, kFont, 1.0);
  // 100 bytes would measure 700 pixels, but the label is cut to 220.
  EXPECT_EQ(normal.bars[0].label.width, 220);
  const ChartLayout doubled = LayOutChart(model, {kFont.textWidth, 32}, 2.0);
  // Scale 2 doubles the 320-pixel longest bar to 640 and the label cut to 440, even though the
  // text-width function is unchanged.
  EXPECT_EQ(doubled.bars[0].bar.width, 640);
  EXPECT_EQ(doubled.bars[0].label.width, 440);
}

}  // namespace

}  // namespace vt
