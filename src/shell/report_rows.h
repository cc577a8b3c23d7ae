#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/window_controls.h"

// The rows of one report list, without its toolkit: cells as texts of the code page and one
// 32-bit item data value per row. The window's list view shows them; a cell that does not
// exist reads as the empty text.
class ReportRows {
 public:
  explicit ReportRows(std::size_t columnCount);

  int RowCount() const { return static_cast<int>(rows_.itemData.size()); }
  int ColumnCount() const { return static_cast<int>(rows_.columns.size()); }
  bool Exists(int row, int column) const;

  void AppendRow();
  void AppendRows(std::vector<TextArray>&& rows);
  // Yields false when the cell does not exist.
  bool SetCellText(int row, int column, const Text& text);
  Text CellText(int row, int column) const;
  // The cell itself, for painting; the empty text when it does not exist.
  const Text& ShownCell(int row, int column) const;
  TextArray ColumnTexts(int column) const;
  // Costs the calling thread nothing that grows with the number of rows.
  void DeleteAllRows();
  void SetItemData(int row, std::uint32_t data);
  // Reorders the rows by the comparison over their item data, keeping every row's cells;
  // yields the new index of each old row.
  std::vector<int> SortRows(std::intptr_t sortValue, const RowComparison& compare);

 private:
  // The cells column by column, so that a column is read in one sweep; deques grow without
  // moving what they hold, which vectors of a million would.
  struct Rows {
    std::vector<std::deque<Text>> columns;
    std::deque<std::uint32_t> itemData;
  };
  Text& Cell(int row, int column) {
    return rows_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  const Text& Cell(int row, int column) const {
    return rows_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }

  Rows rows_;
};
