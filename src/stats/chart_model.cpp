/*
 * Builds the chart from the count list. Each row's count text is read as an integer, clamped at
 * zero and added to the total. Then the first kChartedSources rows get one bar each, and any later
 * rows are summed into a single final bar.
 */
#include "stats/chart_model.h"

#include <algorithm>

#include "text/codepage.h"

namespace vt {

Text ShareText(std::int64_t part, std::int64_t all) {
  // Rounds half up to tenths of a percent using integers only: (part*2000+all)/(2*all). For
  // example, part 3 and all 8 give 6008/16 = 375, which prints as "37.5%". A total of zero or less
  // gives "0.0%".
  const std::int64_t tenths = all > 0 ? (part * 2000 + all) / (2 * all) : 0;
  return Concat(IntegerToText(tenths / 10), ".", IntegerToText(tenths % 10), "%");
}

ChartModel MakeChartModel(const std::vector<CountRow>& rows) {
  ChartModel model;
  std::vector<std::int64_t> counts;
  // A count that is not a positive number (a cell the user cannot have made) counts as none.
  for (const CountRow& row : rows) counts.push_back(std::max<std::int64_t>(0, TextToInteger(row.count)));
  // The total must be complete before any bar is added, because add computes each share against
  // model.total.
  for (const std::int64_t count : counts) model.total += count;
  auto add = [&](Text label, std::int64_t count) {
    model.bars.push_back(
        {std::move(label), count, Concat(IntegerToText(count), " (", ShareText(count, model.total), ")")});
  };
  for (std::size_t i = 0; i < rows.size() && i < kChartedSources; ++i)
    add(rows[i].source.empty() ? FromUtf8("（空）") : rows[i].source, counts[i]);
  // With 23 rows, rows 0..19 get their own bars and rows 20..22 are summed into one extra bar.
  // Exactly 20 rows adds no extra bar.
  if (rows.size() > kChartedSources) {
    std::int64_t rest = 0;
    for (std::size_t i = kChartedSources; i < counts.size(); ++i) rest += counts[i];
    add(FromUtf8("其他"), rest);
  }
  model.title = Concat(FromUtf8("入店来源统计　共计 "), IntegerToText(model.total), FromUtf8(" 个"));
  return model;
}

}  // namespace vt
