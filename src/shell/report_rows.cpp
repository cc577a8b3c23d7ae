/*
 * Stores a report list's rows as an order of Row entries. Each entry carries its item data and
 * points either into a shared numbered block of pieces or into per-column deques of the row's own
 * texts. A write first copies a piece row's cells into own cells and leaves the block in place for
 * other rows that point into it. Sorting reorders only the entries, and deleting moves the old
 * storage out for a worker to free.
 */
#include "shell/report_rows.h"

#include <algorithm>

#include "platform/worker.h"
#include "text/codepage.h"

namespace vt {

ReportRows::ReportRows(std::size_t columnCount) : columnCount_(static_cast<int>(columnCount)) {
  rows_.ownCells.resize(columnCount);
}

bool ReportRows::Exists(int row, int column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

void ReportRows::AppendRow() {
  // An own row's index is the current length of the own cells, which is the same in every column.
  const auto index = static_cast<std::uint32_t>(rows_.ownCells.empty() ? 0 : rows_.ownCells[0].size());
  for (auto& column : rows_.ownCells) column.emplace_back();
  rows_.order.push_back({kOwnCells, index, 0});
}

void ReportRows::AppendNumberedRows(PieceRows&& rows) {
  const std::size_t count = rows.RowCount();
  if (count == 0) return;
  auto block = std::make_shared<NumberedPieceRows>();
  block->rows = std::move(rows);
  // Numbering goes on from the rows already there: with 5 rows, the block's first row is number 6.
  // An empty input adds no block.
  block->firstNumber = static_cast<std::uint32_t>(RowCount()) + 1;
  const auto blockIndex = static_cast<std::uint32_t>(rows_.blocks.size());
  rows_.blocks.push_back(std::move(block));
  for (std::size_t i = 0; i < count; ++i) rows_.order.push_back({blockIndex, static_cast<std::uint32_t>(i), 0});
}

void ReportRows::MakeOwnCells(int row) {
  const Row piece = At(row);
  if (piece.block == kOwnCells) return;
  // Exists has already checked the column, so there is at least one column of own cells here; the
  // copied row keeps its item data.
  const auto index = static_cast<std::uint32_t>(rows_.ownCells[0].size());
  for (int column = 0; column < ColumnCount(); ++column)
    rows_.ownCells[static_cast<std::size_t>(column)].push_back(
        rows_.blocks[piece.block]->CellText(piece.index, column));
  rows_.order[static_cast<std::size_t>(row)] = {kOwnCells, index, piece.itemData};
}

bool ReportRows::SetCellText(int row, int column, const Text& text) {
  if (!Exists(row, column)) return false;
  MakeOwnCells(row);
  rows_.ownCells[static_cast<std::size_t>(column)][At(row).index] = text;
  return true;
}

Text ReportRows::CellText(int row, int column) const {
  if (!Exists(row, column)) return Text();
  const Row& cell = At(row);
  if (cell.block == kOwnCells) return rows_.ownCells[static_cast<std::size_t>(column)][cell.index];
  return rows_.blocks[cell.block]->CellText(cell.index, column);
}

std::u16string ReportRows::CellUnicode(int row, int column) const {
  if (!Exists(row, column)) return {};
  const Row& cell = At(row);
  if (cell.block == kOwnCells) return ToUtf16(rows_.ownCells[static_cast<std::size_t>(column)][cell.index]);
  return rows_.blocks[cell.block]->CellUnicode(cell.index, column);
}

ColumnCells ReportRows::ColumnSnapshot(int column) const {
  ColumnCells cells;
  if (column < 0 || column >= ColumnCount()) return cells;
  cells.column = column;
  // Piece cells are recorded by block and row, with the block pointers alongside, while own cells
  // are added by their text.
  cells.blocks = rows_.blocks;
  cells.Reserve(rows_.order.size());
  for (const Row& row : rows_.order) {
    if (row.block == kOwnCells)
      cells.AddOwnCell(rows_.ownCells[static_cast<std::size_t>(column)][row.index]);
    else
      cells.AddPieceCell(row.block, row.index);
  }
  return cells;
}

void ReportRows::DeleteAllRows() {
  // A million rows take the allocator a tenth of a second to free: a worker frees them.
  auto deleted = std::make_shared<Rows>(std::move(rows_));
  // rows_ is reset after the move and given back its empty column deques, so the list can be used
  // again at once.
  rows_ = Rows{};
  rows_.ownCells.resize(static_cast<std::size_t>(columnCount_));
  // If no worker can be started, the rows are freed here after all; with no rows, nothing is
  // handed to a worker.
  if (!deleted->order.empty() && !StartWorker([deleted] { *deleted = Rows{}; })) *deleted = Rows{};
}

void ReportRows::SetItemData(int row, std::uint32_t data) {
  if (Exists(row, 0)) rows_.order[static_cast<std::size_t>(row)].itemData = data;
}

std::vector<int> ReportRows::SortRows(std::intptr_t sortValue, const RowComparison& compare) {
  // A stable merge sort of row positions: it stays within bounds and ends whatever the
  // comparison answers, consistent or not.
  std::vector<std::size_t> order(rows_.order.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::size_t> merged(order.size());
  // The later row goes first only when it compares strictly lower, so equal rows keep their order
  // and the sort is stable.
  auto laterGoesFirst = [&](std::size_t earlier, std::size_t later) {
    return compare(rows_.order[later].itemData, rows_.order[earlier].itemData, sortValue) < 0;
  };
  // Bottom-up passes: with 5 rows, width 1 merges the pairs 0-1 and 2-3 and leaves 4, width 2
  // merges 0-3, and width 4 merges 0-4. Every position of merged is written in each pass before
  // the swap.
  for (std::size_t width = 1; width < order.size(); width *= 2) {
    for (std::size_t left = 0; left < order.size(); left += 2 * width) {
      const std::size_t middle = std::min(left + width, order.size());
      const std::size_t right = std::min(left + 2 * width, order.size());
      std::size_t a = left, b = middle, out = left;
      while (a < middle && b < right) merged[out++] = laterGoesFirst(order[a], order[b]) ? order[b++] : order[a++];
      while (a < middle) merged[out++] = order[a++];
      while (b < right) merged[out++] = order[b++];
    }
    order.swap(merged);
  }

  std::deque<Row> sorted(order.size());
  std::vector<int> newPosition(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    // A sorted order of 2, 0, 1 gives newPosition 1, 2, 0, so old row 0 went to index 1.
    newPosition[order[i]] = static_cast<int>(i);
    sorted[i] = rows_.order[order[i]];
  }
  rows_.order = std::move(sorted);
  return newPosition;
}

}  // namespace vt
