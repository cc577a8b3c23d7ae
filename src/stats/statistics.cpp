#include "stats/statistics.h"

#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

#include "platform/time_slice.h"
#include "platform/worker.h"
#include "text/codepage.h"

namespace vt {

namespace {

struct Wording {
  Text total = FromUtf8("共计");
  Text counted = FromUtf8("个　　　　　　统计");
  Text unit = FromUtf8("个");
};

const Wording& Words() {
  static const Wording words;
  return words;
}

constexpr int kCountColumn = 0;
constexpr int kSourceColumn = 1;

std::int32_t Difference(std::int32_t a, std::int32_t b) {
  // Formed in double precision; a difference beyond 32 bits keeps its sign.
  const double difference = static_cast<double>(a) - static_cast<double>(b);
  if (difference > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
  if (difference < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(std::trunc(difference));
}

}  // namespace

namespace {

struct SourceCount {
  Text source;
  int count = 0;
};

// Each distinct source with its number of occurrences, in the order of first occurrence;
// sources are equal only byte for byte.
std::vector<SourceCount> CountInFirstOccurrenceOrder(const ColumnCells& sources) {
  std::vector<SourceCount> counts;
  std::unordered_map<Text, std::size_t> places;
  for (std::size_t row = 0; row < sources.size(); ++row) {
    const auto [place, added] = places.try_emplace(sources[row], counts.size());
    if (added) counts.push_back({place->first, 0});
    ++counts[place->second].count;
  }
  return counts;
}

// Adds the rows in batches of one frame's time, each one operation of the window's thread,
// until they are all in, the window is gone, or a newer count has begun.
void AddCountRows(ControlOperations& window, const CountGeneration& generation, std::uint64_t self,
                  const std::vector<SourceCount>& counts) {
  std::size_t next = 0;
  bool superseded = false;
  while (next < counts.size() && !superseded) {
    const bool added = window.RunAsOneOperation([&] {
      superseded = generation.latest != self;  // it has cleared the list and fills it
      if (superseded) return;
      const TimeSlice frame;
      do {
        const int row = window.AppendRow(control::超级列表框2);
        window.SetCellText(control::超级列表框2, row, 0, IntegerToText(counts[next].count));
        window.SetCellText(control::超级列表框2, row, 1, counts[next].source);
        ++next;
      } while (next < counts.size() && !frame.Over());
      window.SetLabelText(control::透明标签1,
                          Concat(Words().total, IntegerToText(window.RowCount(control::超级列表框1)), Words().counted,
                                 IntegerToText(static_cast<std::int64_t>(next)), Words().unit));
    });
    if (!added) return;  // the window is gone
  }
}

}  // namespace

void CountEntrySources(const std::shared_ptr<ControlOperations>& window,
                       const std::shared_ptr<CountGeneration>& generation) {
  const std::uint64_t self = ++generation->latest;
  window->DeleteAllRows(control::超级列表框2);
  // The rows present at the press, taken in one operation; the window's thread does no more.
  ColumnCells sources = window->ColumnSnapshot(control::超级列表框1, kSourceColumn);
  if (sources.empty()) return;
  StartWorker([window, generation, self, sources = std::move(sources)] {
    AddCountRows(*window, *generation, self, CountInFirstOccurrenceOrder(sources));
  });
}

std::int32_t CompareStatisticsRows(ControlOperations& window, const TextCollation& collation, const Text& first,
                                   const Text& second) {
  const int column = window.CurrentSelection(control::组合框_排序列);
  const bool descending = window.CurrentSelection(control::组合框_升降序) == 1;
  if (column == kCountColumn) {
    const std::int32_t a = TextToInteger(first);
    const std::int32_t b = TextToInteger(second);
    return descending ? Difference(b, a) : Difference(a, b);
  }
  if (column == kSourceColumn) return descending ? collation.Compare(second, first) : collation.Compare(first, second);
  return 0;
}

void SortStatisticsList(ControlOperations& window, const TextCollation& collation) {
  const int column = window.CurrentSelection(control::组合框_排序列);
  const int rows = window.RowCount(control::超级列表框2);
  // One key per row; a row's item data names its key by index.
  TextArray keys(static_cast<std::size_t>(rows));
  for (int row = 0; row < rows; ++row) {
    keys[static_cast<std::size_t>(row)] = window.CellText(control::超级列表框2, row, column);
    window.SetItemData(control::超级列表框2, row, static_cast<std::uint32_t>(row));
  }
  auto keyOf = [&](std::uint32_t data) -> const Text& {
    static const Text none;
    return data < keys.size() ? keys[data] : none;
  };
  window.SortRows(control::超级列表框2, 0, [&](std::uint32_t first, std::uint32_t second, std::intptr_t) {
    return CompareStatisticsRows(window, collation, keyOf(first), keyOf(second));
  });
}

void CopyClickedCell(ControlOperations& window, Clipboard& clipboard, HitTestRecord& record, int x, int y,
                     int /*keyState*/) {
  record.x = x;
  record.y = y;
  window.SubItemHitTest(control::超级列表框2, record);
  const Text text = window.CellText(control::超级列表框2, record.item, record.subItem);
  clipboard.WriteText(text);
  window.SetLabelText(control::透明标签1, text);
}

}  // namespace vt
