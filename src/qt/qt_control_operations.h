/*
 * Declares the window's control operations and the clipboard for the Qt program. Each control call
 * is carried to the window's thread through the shared WindowHandover, and its result comes back
 * to the caller. Report-list calls go to the shared ReportLists instead. The window and the
 * visitor box are touched only through that handover. QtClipboard keeps only the handover, so it
 * can be used apart from the window.
 */
#pragma once

#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "qt/main_window.h"
#include "qt/report_list_model.h"
#include "qt/window_thread.h"

// The control operations carried out on the real window, on the window's thread.
class VisitorBox;

class QtControlOperations : public ControlOperations {
 public:
  explicit QtControlOperations(MainWindow& window);

  Text EditText(ControlName box) override;
  SharedUnicode EditTextUnicode(ControlName box) override;
  void SetEditText(ControlName box, const Text& text) override;
  void AppendEditText(ControlName box, const Text& text) override;
  bool IsChecked(ControlName button) override;
  void Check(ControlName button) override;
  int CurrentSelection(ControlName list) override;
  void SetLabelText(ControlName label, const Text& text) override;
  void SetCaption(const Text& caption) override;
  void SetOuterWidth(int width) override;
  void Destroy() override;
  int AppendRow(ControlName list) override;
  void AppendNumberedRows(ControlName list, PieceRows&& rows) override;
  void SetCellText(ControlName list, int row, int column, const Text& text) override;
  Text CellText(ControlName list, int row, int column) override;
  ColumnCells ColumnSnapshot(ControlName list, int column) override;
  int RowCount(ControlName list) override;
  void DeleteAllRows(ControlName list) override;
  void SetItemData(ControlName list, int row, std::uint32_t data) override;
  void SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) override;
  void SubItemHitTest(ControlName list, HitTestRecord& record) override;
  bool RunAsOneOperation(const std::function<void()>& operations) override;
  void ProcessPendingEvents() override;

 private:
  // Hands the operation to the window's thread through RunForResult and returns what the operation
  // returns, so each control access is written as one lambda.
  template <class Operation>
  auto OnWindowThread(Operation operation) -> decltype(operation()) {
    return RunForResult(*thread_, std::move(operation));
  }

  MainWindow& window_;  // touched only on the window's thread while it is open
  std::shared_ptr<WindowHandover> thread_;
  // Report lists, shared with the window, that keep the rows themselves.
  std::shared_ptr<ReportLists> lists_;
  VisitorBox* visitorBox_ = nullptr;  // the same: touched only through the handover
};

// The clipboard of the toolkit, read and written on the window's thread.
class QtClipboard : public Clipboard {
 public:
  // Takes a share of the handover, so the clipboard does not depend on the window object.
  explicit QtClipboard(std::shared_ptr<WindowHandover> thread) : thread_(std::move(thread)) {}
  Text ReadText() override;
  void WriteText(const Text& text) override;

 private:
  std::shared_ptr<WindowHandover> thread_;
};
