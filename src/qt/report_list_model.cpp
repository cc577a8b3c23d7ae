#include "qt/report_list_model.h"

#include "qt/qt_text.h"

ReportListModel::ReportListModel(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(static_cast<std::size_t>(headers_.size())) {}

int ReportListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !rows_.Exists(index.row(), index.column())) return {};
  const std::u16string cell = rows_.CellUnicode(index.row(), index.column());
  return QString(reinterpret_cast<const QChar*>(cell.data()), static_cast<qsizetype>(cell.size()));
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  return headers_[section];
}

int ReportListModel::AppendRow() {
  BeginBulk();
  rows_.AppendRow();
  EndBulk();
  return RowCount() - 1;
}

void ReportListModel::AppendNumberedRows(PieceRows&& rows) {
  BeginBulk();
  rows_.AppendNumberedRows(std::move(rows));
  EndBulk();
}

void ReportListModel::EndBulk() {
  if (--bulk_ > 0 || RowCount() == shown_) return;
  beginInsertRows({}, shown_, RowCount() - 1);
  shown_ = RowCount();
  endInsertRows();
}

void ReportListModel::SetCellText(int row, int column, const Text& text) {
  if (rows_.SetCellText(row, column, text) && row < shown_) emit dataChanged(index(row, column), index(row, column));
}

void ReportListModel::DeleteAllRows() {
  beginResetModel();
  rows_.DeleteAllRows();
  shown_ = 0;
  endResetModel();
}

void ReportListModel::SortRows(std::intptr_t sortValue, const RowComparison& compare) {
  emit layoutAboutToBeChanged();
  const std::vector<int> newPosition = rows_.SortRows(sortValue, compare);
  const QModelIndexList persistent = persistentIndexList();
  QModelIndexList moved;
  for (const QModelIndex& old : persistent)
    moved.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
  changePersistentIndexList(persistent, moved);
  emit layoutChanged();
}
