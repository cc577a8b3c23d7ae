#pragma once
// The chart of the count list: one bar per source in the list's order, the sources past the
// first twenty together in one bar "其他", each with its count and its share of all records.

#include <cstdint>
#include <vector>

#include "text/text.h"

namespace vt {

inline constexpr std::size_t kChartedSources = 20;

struct ChartBar {
  Text label;  // the source; "（空）" for the empty one, "其他" for the rest
  std::int64_t count = 0;
  Text value;  // the count and its share: "12 (37.5%)"
};

struct ChartModel {
  Text title;  // "入店来源统计　共计 N 个"
  std::int64_t total = 0;
  std::vector<ChartBar> bars;
};

// A row of the count list: its count (as the list shows it, read as an integer) and source.
struct CountRow {
  Text count;
  Text source;
};

ChartModel MakeChartModel(const std::vector<CountRow>& rows);

// The share of all in percent with one decimal, rounded half up: "37.5%".
Text ShareText(std::int64_t part, std::int64_t all);

}  // namespace vt
