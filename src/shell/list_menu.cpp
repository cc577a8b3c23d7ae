/*
 * Builds the report lists' context-menu items and the file names a save dialog proposes, each
 * stamped with the date as digits.
 */
#include "shell/list_menu.h"

#include <cstdio>

#include "text/codepage.h"

namespace vt {

namespace {

Text DateStamp(const CalendarDate& date) {
  char stamp[16];
  // The remainders keep each field within its width: 13 December 2026 gives 20261213.
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02d", date.year % 10000, date.month % 100, date.day % 100);
  return stamp;
}

}  // namespace

std::vector<ListMenuItem> ListMenuItems(ControlName list, int rowCount, int row) {
  const bool hasRows = rowCount > 0;
  // Copy row is enabled only on an existing row, so with 3 rows a row of -1 or 3 leaves it
  // disabled; the other items need at least one row.
  std::vector<ListMenuItem> items = {
      {ListCommand::CopyRow, FromUtf8("复制本行"), row >= 0 && row < rowCount},
      {ListCommand::CopyAll, FromUtf8("复制全部"), hasRows},
      {ListCommand::ExportCsv, FromUtf8("导出为 CSV…"), hasRows},
  };
  if (list == control::超级列表框2) items.push_back({ListCommand::ShowChart, FromUtf8("显示图表…"), hasRows});
  return items;
}

Text ExportFileName(ControlName list, const CalendarDate& date) {
  const char* name = list == control::超级列表框2 ? "入店来源统计-" : "访客记录-";
  return Concat(FromUtf8(name), DateStamp(date), ".csv");
}

Text ChartFileName(const CalendarDate& date) { return Concat(FromUtf8("入店来源图表-"), DateStamp(date), ".png"); }

}  // namespace vt
