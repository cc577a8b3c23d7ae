/*
 * Turns a report list into text. TakeListTable reads the column titles from the control table and
 * one snapshot per column from the window. Table then joins them row by row into records, quoting
 * any field that would break a record apart. The same records make the tab-separated clipboard
 * text and, with commas, the UTF-8 CSV file.
 */
#include "shell/list_table.h"

#include "shell/control_table.h"
#include "text/codepage.h"

namespace vt {

namespace {

// The code page's multi-byte characters never hold a byte below 0x30, so the bytes looked
// for here are always characters of their own.
Text Field(const Text& cell, char separator) {
  // A field is quoted only if it holds the separator, a quote, CR or LF: a"b becomes "a""b", while
  // ab stays as it is.
  if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == Text::npos) return cell;
  Text quoted = "\"";
  for (const char byte : cell) {
    quoted += byte;
    if (byte == '"') quoted += '"';
  }
  return quoted + '"';
}

Text Record(const TextArray& cells, char separator) {
  Text record;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) record += separator;
    record += Field(cells[i], separator);
  }
  return record;
}

Text Table(const ListTable& table, char separator) {
  Text text = Record(table.titles, separator) + "\r\n";
  TextArray cells(table.columns.size());
  for (std::size_t row = 0; row < table.RowCount(); ++row) {
    for (std::size_t column = 0; column < cells.size(); ++column) cells[column] = table.columns[column][row];
    text += Record(cells, separator) + "\r\n";
  }
  return text;
}

}  // namespace

ListTable TakeListTable(ControlOperations& window, ControlName list) {
  ListTable table;
  const ControlDefinition* definition = FindControl(list);
  // A name the control table lacks yields no titles and no columns, so RowCount is 0.
  if (!definition) return table;
  for (const ListColumn& column : definition->columns) {
    table.titles.push_back(FromUtf8(column.title));
    // The column index is the number of columns taken so far: 0, then 1, then 2.
    table.columns.push_back(window.ColumnSnapshot(list, static_cast<int>(table.columns.size())));
  }
  return table;
}

TextArray RowCells(ControlOperations& window, ControlName list, int row) {
  TextArray cells;
  if (const ControlDefinition* definition = FindControl(list))
    for (std::size_t column = 0; column < definition->columns.size(); ++column)
      cells.push_back(window.CellText(list, row, static_cast<int>(column)));
  return cells;
}

Text TabSeparatedRow(const TextArray& cells) { return Record(cells, '\t'); }

Text TabSeparatedTable(const ListTable& table) { return Table(table, '\t'); }

std::string CsvBytes(const ListTable& table) { return "\xEF\xBB\xBF" + ToUtf8(Table(table, ',')); }

}  // namespace vt
