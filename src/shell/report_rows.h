#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "platform/control_operations.h"
#include "platform/report_cells.h"

namespace vt {

// The rows of one report list, without its toolkit, and one 32-bit item data value per row.
// A row's cells are either pieces of a shared text, made into texts only when read, or texts
// of its own. The window's list view shows them; a cell that does not exist reads as the empty
// text.
class ReportRows {
 public:
  explicit ReportRows(std::size_t columnCount);

  int RowCount() const { return static_cast<int>(rows_.order.size()); }
  int ColumnCount() const { return columnCount_; }
  bool Exists(int row, int column) const;

  void AppendRow();
  // Numbered on from the rows already there.
  void AppendNumberedRows(PieceRows&& rows);
  // Yields false when the cell does not exist.
  bool SetCellText(int row, int column, const Text& text);
  Text CellText(int row, int column) const;
  // The cell as the list shows it.
  std::u16string CellUnicode(int row, int column) const;
  ColumnCells ColumnSnapshot(int column) const;
  // Costs the calling thread nothing that grows with the number of rows.
  void DeleteAllRows();
  void SetItemData(int row, std::uint32_t data);
  // Reorders the rows by the comparison over their item data, keeping every row's cells;
  // yields the new index of each old row.
  std::vector<int> SortRows(std::intptr_t sortValue, const RowComparison& compare);

 private:
  static constexpr std::uint32_t kOwnCells = UINT32_MAX;
  struct Row {
    std::uint32_t block;  // the block of pieces, or kOwnCells
    std::uint32_t index;  // the row in its block, or in the own cells
    std::uint32_t itemData;
  };
  struct Rows {
    // A deque grows without moving what it holds: a vector of a million rows would copy them
    // all on the window's thread whenever it outgrew its room.
    std::deque<Row> order;
    std::vector<std::shared_ptr<const NumberedPieceRows>> blocks;
    // Cells of rows that have their own, column by column; deques grow without moving what
    // they hold.
    std::vector<std::deque<Text>> ownCells;
  };
  const Row& At(int row) const { return rows_.order[static_cast<std::size_t>(row)]; }
  // Gives a row of pieces cells of its own, before one of them changes.
  void MakeOwnCells(int row);

  int columnCount_;
  Rows rows_;
};

}  // namespace vt
