/*
 * Presents the shell's ReportRows to a Qt table view. Only shown_ rows are counted, so rows
 * appended elsewhere reach the view in one insertion when ShowAppendedRows is called. Deletions
 * and reorders come in pairs: RowsDeleting then RowsDeleted wrap a model reset, and RowsReordering
 * then RowsReordered wrap a layout change.
 */
#include "qt/report_list_model.h"

#include "qt/qt_text.h"

namespace vt {

ReportListModel::ReportListModel(QStringList headers, const ReportRows& rows, QObject* parent)
    : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(rows) {}

int ReportListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : shown_; }

int ReportListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(headers_.size());
}

QVariant ReportListModel::data(const QModelIndex& index, int role) const {
  // Rows the view has not been told of stay blank, even though ReportRows already holds them.
  if (role != Qt::DisplayRole || index.row() >= shown_ || !rows_.Exists(index.row(), index.column())) return {};
  const std::u16string cell = rows_.CellUnicode(index.row(), index.column());
  return QStringOfUtf16(cell);
}

QVariant ReportListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= headers_.size()) return {};
  return headers_[section];
}

void ReportListModel::ShowAppendedRows() {
  // With nothing new, the call returns; with shown_ at 10 and 25 rows, rows 10 to 24 are inserted.
  if (rows_.RowCount() == shown_) return;
  beginInsertRows({}, shown_, rows_.RowCount() - 1);
  shown_ = rows_.RowCount();
  endInsertRows();
}

void ReportListModel::CellChanged(int row, int column) {
  // Changes in rows not yet shown are skipped; those rows appear with their insertion.
  if (row < shown_) emit dataChanged(index(row, column), index(row, column));
}

void ReportListModel::RowsDeleted() {
  // Pairs with the beginResetModel of RowsDeleting, which must come first.
  shown_ = 0;
  endResetModel();
}

void ReportListModel::RowsReordered(const std::vector<int>& newPosition) {
  const QModelIndexList persistent = persistentIndexList();
  QModelIndexList moved;
  for (const QModelIndex& old : persistent)
    moved.append(index(newPosition[static_cast<std::size_t>(old.row())], old.column()));
  changePersistentIndexList(persistent, moved);
  emit layoutChanged();
}

}  // namespace vt
