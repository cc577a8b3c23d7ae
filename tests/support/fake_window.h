#pragma once
// A window without a toolkit, for fast tests of the handlers: the toolkit's part kept in
// maps (one-line texts, checks, selections, the label and caption), the report lists' views
// a grid of cells, and the shell's own control operations over them, as a real window has
// them. A worker's operation waits until the test's thread takes the waiting operations
// (TakeEventsUntil).

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "shell/control_table.h"
#include "shell/report_lists.h"
#include "shell/window_handover.h"
#include "shell/window_operations.h"
#include "shell/window_toolkit.h"
#include "text/codepage.h"

namespace vt {

class FakeWindow : private WindowToolkit, private ReportListViews {
 public:
  // A list's cells are kRowHeight high and kColumnWidth wide from its own area's top left.
  static constexpr int kRowHeight = 20, kColumnWidth = 100;

  FakeWindow() {
    lists_->Show(*this);
    for (const ControlDefinition& definition : ControlTable())
      if (definition.kind == ControlKind::DropDownList)
        selections_[std::string(definition.name)] = definition.selectedItem;
  }

  // The operations the handlers take; without a visitor box.
  const std::shared_ptr<WindowOperations>& Operations() const { return operations_; }

  // Takes the workers' operations until the condition holds or the time is out.
  bool TakeEventsUntil(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      thread_->RunWaiting();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    thread_->RunWaiting();
    return true;
  }

  // What the user sees and does.
  Text Label() const { return FromUtf16(label_); }
  void Choose(ControlName list, int item) { selections_[std::string(list)] = item; }

 private:
  std::optional<std::u16string> LineText(ControlName box) override {
    const ControlDefinition* definition = FindControl(box);
    if (!definition || definition->kind != ControlKind::LineEdit) return std::nullopt;
    return lines_[std::string(box)];
  }
  void SetLineText(ControlName box, std::u16string_view text) override { lines_[std::string(box)] = text; }
  bool IsChecked(ControlName button) override { return checked_ == button; }
  void Check(ControlName button) override { checked_ = button; }
  int CurrentSelection(ControlName list) override { return selections_[std::string(list)]; }
  void SetLabelText(ControlName, std::u16string_view text) override { label_ = text; }
  void SetCaption(std::u16string_view caption) override { caption_ = caption; }
  void SetOuterWidth(int) override {}
  void RequestDestroy() override {}
  void ProcessPendingEvents() override { thread_->RunWaiting(); }

  void RowsAppended(ControlName) override {}
  void RowsDeleting(ControlName) override {}
  void RowsDeleted(ControlName) override {}
  void CellChanged(ControlName, int, int) override {}
  void RowsReordering(ControlName) override {}
  void RowsReordered(ControlName, const std::vector<int>&) override {}
  void BulkBegun() override {}
  void BulkEnded() override {}
  void HitTest(ControlName list, HitTestRecord& record) override {
    const int rows = lists_->Rows(list)->RowCount(), columns = lists_->Rows(list)->ColumnCount();
    const int row = record.y / kRowHeight, column = record.x / kColumnWidth;
    const bool onCell = row < rows && column < columns;
    constexpr std::uint32_t kOnItem = 0x0E, kNowhere = 0x01;
    record.item = onCell ? row : -1;
    record.subItem = onCell ? column : -1;
    record.flags = onCell ? kOnItem : kNowhere;
  }

  std::shared_ptr<WindowHandover> thread_ = std::make_shared<WindowHandover>([] {});
  std::shared_ptr<ReportLists> lists_ = std::make_shared<ReportLists>(thread_);
  std::shared_ptr<WindowOperations> operations_ =
      std::make_shared<WindowOperations>(thread_, static_cast<WindowToolkit&>(*this), lists_, nullptr);
  std::map<std::string, std::u16string> lines_;
  std::map<std::string, int> selections_;
  std::string checked_;
  std::u16string label_, caption_;
};

}  // namespace vt
