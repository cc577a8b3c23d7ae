#pragma once
// Where each part of the count list's chart goes, whatever draws it: the title above, then
// one row per bar with the source right-aligned before its bar and the count and share after
// it. Bar lengths are in proportion to the counts, the longest filling the bars' width.

#include <cstdint>
#include <functional>
#include <vector>

#include "stats/chart_model.h"

namespace vt {

struct ChartRect {
  int left = 0, top = 0, width = 0, height = 0;
  bool operator==(const ChartRect&) const = default;
};

struct ChartBarPlace {
  ChartRect label;  // the source, right-aligned, cut with "…" when longer
  ChartRect bar;
  ChartRect value;  // the count and share, left-aligned
};

struct ChartLayout {
  int width = 0, height = 0;
  ChartRect title;
  std::vector<ChartBarPlace> bars;
};

// The window's font as the drawing measures it, in the picture's pixels.
struct ChartFont {
  std::function<int(const Text&)> textWidth;
  int lineHeight = 0;
};

// The colours of the report lists: bars and their texts in the cells' blue on white; the
// title in black.
struct ChartColour {
  std::uint8_t red, green, blue;
};
inline constexpr ChartColour kChartBackground{255, 255, 255};
inline constexpr ChartColour kChartBarColour{0, 136, 255};
inline constexpr ChartColour kChartTitleColour{0, 0, 0};

// scale: the picture's pixels per pixel at 96 dots per inch.
ChartLayout LayOutChart(const ChartModel& model, const ChartFont& font, double scale);

}  // namespace vt
