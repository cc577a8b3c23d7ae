#pragma once

#include <QAbstractTableModel>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <vector>

#include "platform/window_controls.h"

// The rows of one report list: cells as texts of the code page and one 32-bit item data
// value per row. Rows appended in a bulk operation reach the view in one insertion at its
// end, which keeps a fetch of 100,000 rows cheap.
class ReportListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  ReportListModel(QStringList headers, QObject* parent);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  int AppendRow();
  void AppendRows(std::vector<TextArray>&& rows);
  void SetCellText(int row, int column, const Text& text);
  Text CellText(int row, int column) const;
  TextArray ColumnTexts(int column) const;
  int RowCount() const { return static_cast<int>(rows_.itemData.size()); }
  void DeleteAllRows();
  void SetItemData(int row, std::uint32_t data);
  void SortRows(std::intptr_t sortValue, const RowComparison& compare);

  void BeginBulk() { ++bulk_; }
  void EndBulk();

 private:
  // The cells column by column, so that a column is read in one sweep; deques grow without
  // moving what they hold, which vectors of a million would.
  struct Rows {
    std::vector<std::deque<Text>> columns;
    std::deque<std::uint32_t> itemData;
  };
  bool Exists(int row, int column) const;
  Text& Cell(int row, int column) {
    return rows_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }
  const Text& Cell(int row, int column) const {
    return rows_.columns[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)];
  }

  QStringList headers_;
  Rows rows_;
  std::size_t shown_ = 0;  // rows the view has been told of
  int bulk_ = 0;
};
