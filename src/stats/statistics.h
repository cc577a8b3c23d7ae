#pragma once
// The entry-source statistics: the count of each distinct source of the record list, the
// sorting of that list and the copy of a clicked cell.

#include <cstdint>
#include <memory>

#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "platform/hit_test_record.h"
#include "platform/text_collation.h"

namespace vt {

// Which count is the latest: a count started while another is still appending its rows
// supersedes it, so the list always ends as exactly one count's result. Read and written on
// the window's thread only.
struct CountGeneration {
  std::uint64_t latest = 0;
};

// Click handler of "统计": the sources of the rows present at the press are taken in one
// operation and counted on a worker, which adds the rows a frame's worth at a time.
void CountEntrySources(const std::shared_ptr<ControlOperations>& window,
                       const std::shared_ptr<CountGeneration>& generation);

// Click handler of "排序": by the count (numerically) or by the source (the locale's
// collation), ascending or descending, as the two drop-down lists say.
void SortStatisticsList(ControlOperations& window, const TextCollation& collation);

// The comparison of two rows by their sort keys, reading both drop-down lists anew.
std::int32_t CompareStatisticsRows(ControlOperations& window, const TextCollation& collation, const Text& first,
                                   const Text& second);

// Left-mouse-pressed handler of the statistics list: the cell under the press goes to the
// clipboard and the status label.
void CopyClickedCell(ControlOperations& window, Clipboard& clipboard, HitTestRecord& record, int x, int y,
                     int keyState);

}  // namespace vt
