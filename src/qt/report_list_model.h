#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include "shell/report_rows.h"

// The rows of one report list as the Qt view sees them. Rows appended in a bulk operation
// reach the view in one insertion at its end, which keeps a fetch of 100,000 rows cheap.
class ReportListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ReportListModel(QStringList headers, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int AppendRow();
  void AppendNumberedRows(PieceRows&& rows);
  void SetCellText(int row, int column, const Text& text);
  Text CellText(int row, int column) const { return rows_.CellText(row, column); }
  ColumnCells ColumnSnapshot(int column) const { return rows_.ColumnSnapshot(column); }
  int RowCount() const { return rows_.RowCount(); }
  void DeleteAllRows();
  void SetItemData(int row, std::uint32_t data) { rows_.SetItemData(row, data); }
  void SortRows(std::intptr_t sortValue, const RowComparison& compare);

  void BeginBulk() { ++bulk_; }
  void EndBulk();

 private:
  QStringList headers_;
  ReportRows rows_;
  int shown_ = 0;  // rows the view has been told of
  int bulk_ = 0;
};
