#include "qt/report_list_model.h"

#include <memory>

#include "platform/worker.h"
#include "qt/qt_text.h"

ReportListModel::ReportListModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)) {
  rows_.columns.resize(static_cast<std::size_t>(headers_.size()));
}

int ReportListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !Exists(index.row(), index.column())) return {};
  return ToQString(Cell(index.row(), index.column()));
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  return headers_[section];
}

bool ReportListModel::Exists(int row, int column) const {
  return row >= 0 && row < RowCount() && column >= 0 && column < headers_.size();
}

int ReportListModel::AppendRow() {
  const int row = RowCount();
  if (bulk_ == 0) beginInsertRows({}, row, row);
  for (auto& column : rows_.columns) column.emplace_back();
  rows_.itemData.push_back(0);
  if (bulk_ == 0) {
    shown_ = rows_.itemData.size();
    endInsertRows();
  }
  return row;
}

void ReportListModel::AppendRows(std::vector<TextArray>&& rows) {
  if (rows.empty()) return;
  BeginBulk();
  for (TextArray& cells : rows) {
    for (std::size_t column = 0; column < rows_.columns.size(); ++column)
      rows_.columns[column].push_back(column < cells.size() ? std::move(cells[column]) : Text());
    rows_.itemData.push_back(0);
  }
  EndBulk();
}

void ReportListModel::EndBulk() {
  if (--bulk_ > 0 || rows_.itemData.size() == shown_) return;
  beginInsertRows({}, static_cast<int>(shown_), RowCount() - 1);
  shown_ = rows_.itemData.size();
  endInsertRows();
}

void ReportListModel::SetCellText(int row, int column, const Text& text) {
  if (!Exists(row, column)) return;
  Cell(row, column) = text;
  if (static_cast<std::size_t>(row) < shown_) emit dataChanged(index(row, column), index(row, column));
}

Text ReportListModel::CellText(int row, int column) const { return Exists(row, column) ? Cell(row, column) : Text(); }

TextArray ReportListModel::ColumnTexts(int column) const {
  if (column < 0 || column >= static_cast<int>(headers_.size())) return {};
  const auto& cells = rows_.columns[static_cast<std::size_t>(column)];
  return TextArray(cells.begin(), cells.end());
}

void ReportListModel::DeleteAllRows() {
  beginResetModel();
  // A million rows take the allocator a tenth of a second to free: a worker frees them, so
  // the window's thread pays nothing that grows with their number.
  auto deleted = std::make_shared<Rows>(std::move(rows_));
  rows_ = Rows{};
  rows_.columns.resize(static_cast<std::size_t>(headers_.size()));
  shown_ = 0;
  endResetModel();
  if (!deleted->itemData.empty() && !StartWorker([deleted] { *deleted = Rows{}; })) *deleted = Rows{};
}

void ReportListModel::SetItemData(int row, std::uint32_t data) {
  if (Exists(row, 0)) rows_.itemData[static_cast<std::size_t>(row)] = data;
}

void ReportListModel::SortRows(std::intptr_t sortValue, const RowComparison& compare) {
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

  emit layoutAboutToBeChanged();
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
  const QModelIndexList persistent = persistentIndexList();
  QModelIndexList moved;
  for (const QModelIndex& old : persistent)
    moved.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
  changePersistentIndexList(persistent, moved);
  emit layoutChanged();
}
