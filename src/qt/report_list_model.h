#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "shell/report_rows.h"

namespace vt {

// A report list's rows, which the shell keeps, as the Qt view sees them. Rows appended reach
// the view when told, so rows appended in a bulk operation go in one insertion at its end,
// which keeps a fetch of 100,000 rows cheap.
class ReportListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ReportListModel(QStringList headers, const ReportRows& rows, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  // The rows appended since the view was last told.
  void ShowAppendedRows();
  void CellChanged(int row, int column);
  void RowsDeleting() { beginResetModel(); }
  void RowsDeleted();
  void RowsReordering() { emit layoutAboutToBeChanged(); }
  void RowsReordered(const std::vector<int>& newPosition);

 private:
  QStringList headers_;
  const ReportRows& rows_;
  int shown_ = 0;  // rows the view has been told of
};

}  // namespace vt
