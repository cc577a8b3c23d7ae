#pragma once
// The two report lists' rows, kept here, and the window's list operations over them, once for
// both windows: carried out on the window's thread through the handover, each telling the
// window's views what changed. A window implements ReportListViews and nothing more for its
// lists; the rows stay readable once the window is gone.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "platform/control_names.h"
#include "platform/control_operations.h"
#include "platform/hit_test_record.h"
#include "platform/report_cells.h"
#include "shell/report_rows.h"
#include "shell/window_handover.h"

namespace vt {

// What a window's list views are told, on the window's thread.
class ReportListViews {
 public:
  virtual ~ReportListViews() = default;
  // Rows were appended (within a bulk operation, told once more at its end).
  virtual void RowsAppended(ControlName list) = 0;
  // All of the list's rows are about to go, and have gone.
  virtual void RowsDeleting(ControlName list) = 0;
  virtual void RowsDeleted(ControlName list) = 0;
  virtual void CellChanged(ControlName list, int row, int column) = 0;
  // The rows are about to be reordered, and have been: each old row's new index.
  virtual void RowsReordering(ControlName list) = 0;
  virtual void RowsReordered(ControlName list, const std::vector<int>& newPosition) = 0;
  virtual void BulkBegun() = 0;
  virtual void BulkEnded() = 0;
  // Fills in flags, item and sub-item of the cell under the record's point of the list's own area.
  virtual void HitTest(ControlName list, HitTestRecord& record) = 0;
};

class ReportLists {
 public:
  // The rows of every report list of the control table.
  explicit ReportLists(std::shared_ptr<WindowHandover> thread);

  // The window's views; on the window's thread, before any operation.
  void Show(ReportListViews& views) { views_ = &views; }
  // A list's rows, on the window's thread; nullptr for a name that is no report list.
  ReportRows* Rows(ControlName list);
  bool InBulk() const { return bulk_ > 0; }

  // The window's control operations (ControlOperations) of the lists.
  int AppendRow(ControlName list);
  void AppendNumberedRows(ControlName list, PieceRows&& rows);
  void SetCellText(ControlName list, int row, int column, const Text& text);
  Text CellText(ControlName list, int row, int column);
  ColumnCells ColumnSnapshot(ControlName list, int column);
  int RowCount(ControlName list);
  void DeleteAllRows(ControlName list);
  void SetItemData(ControlName list, int row, std::uint32_t data);
  void SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare);
  void SubItemHitTest(ControlName list, HitTestRecord& record);
  // The operations as one: the views learn of the rows once, at the end.
  bool RunAsOneOperation(const std::function<void()>& operations);
  // The same without waiting for the window's thread. The window holds the lists, and queued
  // operations run only while it is.
  bool PostAsOneOperation(std::function<void()> operations);

 private:
  // Runs the operation on the list's rows through the handover: nothing for an unknown list
  // or once the window is gone.
  void InBulk(const std::function<void()>& operations);
  template <class Operation>
  auto OnRows(ControlName list, Operation operation) -> decltype(operation(std::declval<ReportRows&>())) {
    return RunForResult(*thread_, [&] {
      using Result = decltype(operation(std::declval<ReportRows&>()));
      ReportRows* rows = Rows(list);
      if constexpr (std::is_void_v<Result>) {
        if (rows) operation(*rows);
      } else {
        return rows ? operation(*rows) : Result{};
      }
    });
  }

  std::shared_ptr<WindowHandover> thread_;
  std::map<ControlName, std::unique_ptr<ReportRows>> rows_;
  ReportListViews* views_ = nullptr;
  int bulk_ = 0;
};

}  // namespace vt
