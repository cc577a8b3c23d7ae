/*
 * Keeps one ReportRows for each report list of the control table. Each list operation runs on the
 * window's thread through the handover, where OnRows looks the list up before the views are told
 * what changed. Bulk operations nest through a counter, so the views hear that a bulk has begun
 * and ended only at the outermost level.
 */
#include "shell/report_lists.h"

#include "shell/control_table.h"

namespace vt {

ReportLists::ReportLists(std::shared_ptr<WindowHandover> thread) : thread_(std::move(thread)) {
  for (const ControlDefinition& definition : ControlTable())
    if (definition.kind == ControlKind::ReportList)
      rows_.emplace(definition.name, std::make_unique<ReportRows>(definition.columns.size()));
}

ReportRows* ReportLists::Rows(ControlName list) {
  const auto found = rows_.find(list);
  return found == rows_.end() ? nullptr : found->second.get();
}

// The row count after the append, less one, is the new row's index: 4 rows become 5, which yields
// 4. For an unknown list the count reads 0, which yields -1.
int ReportLists::AppendRow(ControlName list) {
  const int row = OnRows(list, [&](ReportRows& rows) {
    rows.AppendRow();
    views_->RowsAppended(list);
    return rows.RowCount();
  });
  return row - 1;
}

void ReportLists::AppendNumberedRows(ControlName list, PieceRows&& pieces) {
  OnRows(list, [&](ReportRows& rows) {
    rows.AppendNumberedRows(std::move(pieces));
    views_->RowsAppended(list);
  });
}

void ReportLists::SetCellText(ControlName list, int row, int column, const Text& text) {
  OnRows(list, [&](ReportRows& rows) {
    // The views are told only when the cell exists and its text was set.
    if (rows.SetCellText(row, column, text)) views_->CellChanged(list, row, column);
  });
}

Text ReportLists::CellText(ControlName list, int row, int column) {
  return OnRows(list, [&](ReportRows& rows) { return rows.CellText(row, column); });
}

ColumnCells ReportLists::ColumnSnapshot(ControlName list, int column) {
  return OnRows(list, [&](ReportRows& rows) { return rows.ColumnSnapshot(column); });
}

int ReportLists::RowCount(ControlName list) {
  return OnRows(list, [](ReportRows& rows) { return rows.RowCount(); });
}

void ReportLists::DeleteAllRows(ControlName list) {
  OnRows(list, [&](ReportRows& rows) {
    views_->RowsDeleting(list);
    rows.DeleteAllRows();
    views_->RowsDeleted(list);
  });
}

void ReportLists::SetItemData(ControlName list, int row, std::uint32_t data) {
  OnRows(list, [&](ReportRows& rows) { rows.SetItemData(row, data); });
}

void ReportLists::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  OnRows(list, [&](ReportRows& rows) {
    views_->RowsReordering(list);
    views_->RowsReordered(list, rows.SortRows(sortValue, compare));
  });
}

void ReportLists::SubItemHitTest(ControlName list, HitTestRecord& record) {
  OnRows(list, [&](ReportRows&) { views_->HitTest(list, record); });
}

void ReportLists::InBulk(const std::function<void()>& operations) {
  // Nested calls are only counted: going from depth 0 to 1 tells BulkBegun, 1 to 2 and 2 to 1 tell
  // nothing, and 1 to 0 tells BulkEnded.
  if (bulk_++ == 0) views_->BulkBegun();
  operations();
  if (--bulk_ == 0) views_->BulkEnded();
}

bool ReportLists::RunAsOneOperation(const std::function<void()>& operations) {
  return thread_->Run([&] { InBulk(operations); });
}

bool ReportLists::PostAsOneOperation(std::function<void()> operations) {
  // The operations are moved into the posted task, which outlives this call.
  return thread_->Post([this, operations = std::move(operations)] { InBulk(operations); });
}

}  // namespace vt
