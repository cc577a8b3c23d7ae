/*
 * Declares the ControlOperations implementation for the Win32 main window, and a Win32 clipboard.
 * The constructor takes the window's handover, report lists and visitor box once, so later calls
 * reach them without asking the window again. OnWindowThread wraps a closure in RunForResult on
 * that handover. The clipboard keeps only a reference to the window and fetches the handover on
 * each call.
 */
#pragma once

#include "platform/clipboard.h"
#include "platform/control_operations.h"
#include "win32/main_window.h"

// The control operations carried out on the real window, on the window's thread.
class Win32ControlOperations : public ControlOperations {
 public:
  // The visitor box is looked up when the operations are built: a box made afterwards is not seen,
  // and visitorBox_ stays null when the window has none then.
  explicit Win32ControlOperations(Win32MainWindow& window)
      : window_(window),
        thread_(window.Handover()),
        lists_(window.Lists()),
        visitorBox_(window.VisitorBox() ? &window.VisitorBox()->Box() : nullptr) {}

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
  // The return type is whatever the closure returns, so closures giving void and closures giving a
  // value share one path.
  template <class Operation>
  auto OnWindowThread(Operation operation) -> decltype(operation()) {
    return RunForResult(*thread_, std::move(operation));
  }

  Win32MainWindow& window_;  // touched only on the window's thread while it is open
  // Shared ownership keeps the handover and the lists alive as long as these operations hold them.
  std::shared_ptr<WindowHandover> thread_;
  std::shared_ptr<ReportLists> lists_;
  VisitorBox* visitorBox_;  // the same: touched only through the handover
};

// The system clipboard as Unicode text, read and written on the window's thread.
class Win32Clipboard : public Clipboard {
 public:
  explicit Win32Clipboard(Win32MainWindow& window) : window_(window) {}
  Text ReadText() override;
  void WriteText(const Text& text) override;

 private:
  Win32MainWindow& window_;
};
