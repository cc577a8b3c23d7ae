/*
 * Places the chart's title and rows from the font's measures, with the fixed lengths at 96 dots
 * per inch multiplied by the scale. A first pass over the bars finds the widest label, capped, the
 * widest value and the largest count; a second pass places each row below the title, one line plus
 * a gap apart, with the bar centred in its line.
 */
#include "shell/chart_layout.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Lengths at 96 dots per inch.
constexpr int kMargin = 16;
constexpr int kTitleGap = 12;
constexpr int kRowGap = 6;
constexpr int kLabelGap = 8;
constexpr int kValueGap = 6;
constexpr int kLongestLabel = 220;
constexpr int kBarsWidth = 320;

}  // namespace

ChartLayout LayOutChart(const ChartModel& model, const ChartFont& font, double scale) {
  auto scaled = [scale](int length) { return static_cast<int>(std::lround(length * scale)); };
  const int margin = scaled(kMargin);
  const int line = std::max(font.lineHeight, 1);
  const int barHeight = std::max(1, line * 3 / 4);
  const int rowHeight = line + scaled(kRowGap);
  const int barsWidth = scaled(kBarsWidth);

  int labelWidth = 0, valueWidth = 0;
  std::int64_t longest = 0;
  for (const ChartBar& bar : model.bars) {
    labelWidth = std::max(labelWidth, std::min(font.textWidth(bar.label), scaled(kLongestLabel)));
    valueWidth = std::max(valueWidth, font.textWidth(bar.value));
    longest = std::max(longest, bar.count);
  }
  const int barLeft = margin + labelWidth + scaled(kLabelGap);
  const int rowsWidth = barLeft + barsWidth + scaled(kValueGap) + valueWidth + margin;
  const int titleWidth = font.textWidth(model.title);

  ChartLayout layout;
  layout.width = std::max(rowsWidth, margin + titleWidth + margin);
  layout.title = {margin, margin, titleWidth, line};
  int top = margin + line + scaled(kTitleGap);
  for (const ChartBar& bar : model.bars) {
    // Lengths are rounded in proportion to the largest count: with a bars width of 320 and counts
    // 10 and 3, the bars are 320 and 96 pixels; with no count above zero every bar is 0.
    int length = longest > 0 ? static_cast<int>(std::llround(static_cast<double>(barsWidth) * bar.count / longest)) : 0;
    if (bar.count > 0) length = std::max(length, 1);  // every source that was seen shows
    layout.bars.push_back({{margin, top, labelWidth, line},
                           {barLeft, top + (line - barHeight) / 2, length, barHeight},
                           {barLeft + length + scaled(kValueGap), top, valueWidth, line}});
    top += rowHeight;
  }
  // The gap after the last row is taken back, so the bottom margin follows the last line directly.
  layout.height = top - scaled(kRowGap) + margin;
  return layout;
}

}  // namespace vt
