#pragma once
// The control operations of a window, once for both windows: texts converted on the calling
// thread, each operation carried out on the window's thread through the handover by the
// window's toolkit, its report lists (ReportLists) or its visitor box. Once the window is gone
// every operation does nothing and yields the empty value.

#include <memory>

#include "platform/control_operations.h"
#include "shell/report_lists.h"
#include "shell/visitor_box.h"
#include "shell/window_handover.h"
#include "shell/window_toolkit.h"

namespace vt {

class WindowOperations : public ControlOperations {
 public:
  // The toolkit and the box are touched only through the handover, so only while the window is.
  WindowOperations(std::shared_ptr<WindowHandover> thread, WindowToolkit& toolkit, std::shared_ptr<ReportLists> lists,
                   VisitorBox* visitorBox);

  Text EditText(ControlName box) override;
  SharedUnicode EditTextUnicode(ControlName box) override;
  void SetEditText(ControlName box, const Text& text) override;
  void AppendEditText(ControlName box, const Text& text) override;
  bool SetEditTextUnicode(ControlName box, std::u16string text) override;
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
  bool PostAsOneOperation(std::function<void()> operations) override;
  void ProcessPendingEvents() override;

 private:
  template <class Operation>
  auto OnWindowThread(Operation operation) -> decltype(operation()) {
    return RunForResult(*thread_, std::move(operation));
  }

  std::shared_ptr<WindowHandover> thread_;
  WindowToolkit& toolkit_;
  std::shared_ptr<ReportLists> lists_;
  VisitorBox* visitorBox_;
};

}  // namespace vt
