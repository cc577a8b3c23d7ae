#pragma once
// The context menu of the report lists: which items each list has and when each is enabled.

#include <vector>

#include "platform/calendar_date.h"
#include "platform/control_names.h"
#include "text/text.h"

namespace vt {

enum class ListCommand { CopyRow, CopyAll, ExportCsv, ShowChart };

struct ListMenuItem {
  ListCommand command;
  Text label;
  bool enabled;
};

// The items for a menu opened on the row (-1: on no row) of a list holding rowCount rows;
// the count list also offers its chart.
std::vector<ListMenuItem> ListMenuItems(ControlName list, int rowCount, int row);

// The names a save dialog proposes, with the day's date: "入店来源统计-20261213.csv" for the
// count list, "访客记录-20261213.csv" for the record list, "入店来源图表-20261213.png".
Text ExportFileName(ControlName list, const CalendarDate& date);
Text ChartFileName(const CalendarDate& date);

}  // namespace vt
