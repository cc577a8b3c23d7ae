#pragma once
// A report list's rows as other programs take them: tab-separated text for the clipboard,
// which a spreadsheet pastes as a table, and CSV bytes for a file.

#include <string>

#include "platform/control_operations.h"
#include "platform/report_cells.h"
#include "text/text.h"

namespace vt {

// The column titles and the cells of every row, as the list held them at one moment.
struct ListTable {
  TextArray titles;
  std::vector<ColumnCells> columns;  // one per title

  std::size_t RowCount() const { return columns.empty() ? 0 : columns.front().size(); }
};

// The list's rows in their current order, taken column by column in one operation each.
ListTable TakeListTable(ControlOperations& window, ControlName list);
// One row's cells in column order.
TextArray RowCells(ControlOperations& window, ControlName list, int row);

// The cells separated by tabs, without a line end. A cell holding a tab, a quote or a line
// break is quoted with its quotes doubled, as spreadsheets copy it, so that it stays one cell.
Text TabSeparatedRow(const TextArray& cells);
// The title row and every row, each ended by CR LF.
Text TabSeparatedTable(const ListTable& table);
// UTF-8 with a byte-order mark, by which spreadsheets know the Chinese text; fields holding
// a comma, a quote, CR or LF quoted with their quotes doubled; every record ended by CR LF.
std::string CsvBytes(const ListTable& table);

}  // namespace vt
