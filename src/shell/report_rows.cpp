#include "shell/report_rows.h"

#include <algorithm>
#include <memory>

#include "platform/worker.h"

ReportRows::ReportRows(std::size_t columnCount) { rows_.columns.resize(columnCount); }

bool ReportRows::Exists(int row, int column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < ColumnCount();
}

void ReportRows::AppendRow() {
  for (auto& column : rows_.columns) column.emplace_back();
  rows_.itemData.push_back(0);
}

void ReportRows::AppendRows(std::vector<TextArray>&& rows) {
  for (TextArray& cells : rows) {
    for (std::size_t column = 0; column < rows_.columns.size(); ++column)
      rows_.columns[column].push_back(column < cells.size() ? std::move(cells[column]) : Text());
    rows_.itemData.push_back(0);
  }
}

bool ReportRows::SetCellText(int row, int column, const Text& text) {
  if (!Exists(row, column)) return false;
  Cell(row, column) = text;
  return true;
}

Text ReportRows::CellText(int row, int column) const { return ShownCell(row, column); }

const Text& ReportRows::ShownCell(int row, int column) const {
  static const Text empty;
  return Exists(row, column) ? Cell(row, column) : empty;
}

TextArray ReportRows::ColumnTexts(int column) const {
  if (column < 0 || column >= ColumnCount()) return {};
  const auto& cells = rows_.columns[static_cast<std::size_t>(column)];
  return TextArray(cells.begin(), cells.end());
}

void ReportRows::DeleteAllRows() {
  // A million rows take the allocator a tenth of a second to free: a worker frees them.
  auto deleted = std::make_shared<Rows>(std::move(rows_));
  rows_ = Rows{};
  rows_.columns.resize(deleted->columns.size());
  if (!deleted->itemData.empty() && !StartWorker([deleted] { *deleted = Rows{}; })) *deleted = Rows{};
}

void ReportRows::SetItemData(int row, std::uint32_t data) {
  if (Exists(row, 0)) rows_.itemData[static_cast<std::size_t>(row)] = data;
}

std::vector<int> ReportRows::SortRows(std::intptr_t sortValue, const RowComparison& compare) {
  // A stable merge sort of row positions: it stays within bounds and ends whatever the
  // comparison answers, consistent or not.
  std::vector<std::size_t> order(rows_.itemData.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::vector<std::size_t> merged(order.size());
  auto laterGoesFirst = [&](std::size_t earlier, std::size_t later) {
    return compare(rows_.itemData[later], rows_.itemData[earlier], sortValue) < 0;
  };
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

  Rows sorted;
  sorted.columns.resize(rows_.columns.size());
  std::vector<int> newPosition(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    newPosition[order[i]] = static_cast<int>(i);
    for (std::size_t column = 0; column < rows_.columns.size(); ++column)
      sorted.columns[column].push_back(std::move(rows_.columns[column][order[i]]));
    sorted.itemData.push_back(rows_.itemData[order[i]]);
  }
  rows_ = std::move(sorted);
  return newPosition;
}
