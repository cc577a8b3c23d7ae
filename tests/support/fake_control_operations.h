/*
 * Stands in for the window's control operations in handler tests. Edit texts, the one checked
 * button, list selections, the label and the caption live in plain maps and strings. Their
 * ControlOperations accessors go through the handover (thread_->Run or RunForResult). Report-list
 * row operations go to a ReportLists built on the same handover, and the fake registers itself as
 * that object's views. Choose and Label touch the fields directly, from the test's thread.
 */
#pragma once
// The window's control operations without a window, for fast tests of the handlers: edit
// texts, checks, selections, the label and caption kept in maps, and the report lists' rows
// in the shell's own lists, as a window keeps them. A worker's operation waits until the
// test's thread takes the waiting operations (ProcessPendingEvents, or TakeEventsUntil).

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>

#include "platform/control_operations.h"
#include "shell/control_table.h"
#include "shell/report_lists.h"
#include "shell/window_handover.h"
#include "text/codepage.h"

// The ReportListViews base is private: only lists_ calls those hooks, and they do nothing here
// except HitTest.
class FakeControlOperations : public ControlOperations, private ReportListViews {
 public:
  // A list's cells are kRowHeight high and kColumnWidth wide from its own area's top left.
  static constexpr int kRowHeight = 20, kColumnWidth = 100;

  FakeControlOperations() {
    // Registers this object as the views lists_ reports to, before any row operation can reach
    // them.
    lists_->Show(*this);
    // Each drop-down list starts at the table's selectedItem, so a handler reading an unchosen
    // list sees that item.
    for (const ControlDefinition& definition : ControlTable())
      if (definition.kind == ControlKind::DropDownList)
        selections_[std::string(definition.name)] = definition.selectedItem;
  }

  Text EditText(ControlName box) override {
    // std::map::operator[] inserts an empty text, so an edit box never set reads as empty.
    return RunForResult(*thread_, [&] { return texts_[std::string(box)]; });
  }
  void SetEditText(ControlName box, const Text& text) override {
    thread_->Run([&] { texts_[std::string(box)] = text; });
  }
  void AppendEditText(ControlName box, const Text& text) override {
    thread_->Run([&] { texts_[std::string(box)] += text; });
  }
  SharedUnicode EditTextUnicode(ControlName box) override {
    // Reads through EditText, so the conversion sees the text by the same handover route.
    return std::make_shared<const std::u16string>(ToUtf16(EditText(box)));
  }
  bool IsChecked(ControlName button) override {
    // checked_ holds one name, so checking any button unchecks the previous one. Before any Check,
    // no button reads as checked.
    return RunForResult(*thread_, [&] { return checked_ == button; });
  }
  void Check(ControlName button) override {
    thread_->Run([&] { checked_ = button; });
  }
  int CurrentSelection(ControlName list) override {
    // A list with no table entry and no Choose reads as selection 0.
    return RunForResult(*thread_, [&] { return selections_[std::string(list)]; });
  }
  void SetLabelText(ControlName, const Text& text) override {
    // The control name is ignored: every label writes the one label_ that Label returns.
    thread_->Run([&] { label_ = text; });
  }
  void SetCaption(const Text& caption) override {
    thread_->Run([&] { caption_ = caption; });
  }
  void SetOuterWidth(int) override {}
  void Destroy() override {}

  // Row operations are not wrapped in thread_->Run here. They are handed straight to lists_, which
  // was built with thread_.
  int AppendRow(ControlName list) override { return lists_->AppendRow(list); }
  void AppendNumberedRows(ControlName list, PieceRows&& rows) override {
    lists_->AppendNumberedRows(list, std::move(rows));
  }
  void SetCellText(ControlName list, int row, int column, const Text& text) override {
    lists_->SetCellText(list, row, column, text);
  }
  Text CellText(ControlName list, int row, int column) override { return lists_->CellText(list, row, column); }
  ColumnCells ColumnSnapshot(ControlName list, int column) override { return lists_->ColumnSnapshot(list, column); }
  int RowCount(ControlName list) override { return lists_->RowCount(list); }
  void DeleteAllRows(ControlName list) override { lists_->DeleteAllRows(list); }
  void SetItemData(ControlName list, int row, std::uint32_t data) override { lists_->SetItemData(list, row, data); }
  void SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) override {
    lists_->SortRows(list, sortValue, compare);
  }
  void SubItemHitTest(ControlName list, HitTestRecord& record) override { lists_->SubItemHitTest(list, record); }
  bool RunAsOneOperation(const std::function<void()>& operations) override {
    return lists_->RunAsOneOperation(operations);
  }
  // Runs, once, whatever operations are waiting on the handover at this moment.
  void ProcessPendingEvents() override { thread_->RunWaiting(); }

  // Takes the workers' operations until the condition holds or the time is out.
  bool TakeEventsUntil(const std::function<bool()>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // The time check comes before each round, so a condition that never holds ends at the limit
      // with false. The 200 µs sleep keeps the loop from spinning.
      thread_->RunWaiting();
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // One more round after the condition holds, so operations queued just before it turned true
    // are not left waiting.
    thread_->RunWaiting();
    return true;
  }

  // What the user sees and does.
  const Text& Label() const { return label_; }
  // Writes the map without the handover. Call it only while no worker can be reading selections.
  void Choose(ControlName list, int item) { selections_[std::string(list)] = item; }

 private:
  void RowsAppended(ControlName) override {}
  void RowsDeleting(ControlName) override {}
  void RowsDeleted(ControlName) override {}
  void CellChanged(ControlName, int, int) override {}
  void RowsReordering(ControlName) override {}
  void RowsReordered(ControlName, const std::vector<int>&) override {}
  void BulkBegun() override {}
  void BulkEnded() override {}
  // Maps a point to a cell by integer division. x=105, y=25 gives row 1, column 1. A row or column
  // past the list's own counts gives item and subItem -1 with the nowhere flags.
  void HitTest(ControlName list, HitTestRecord& record) override {
    const int rows = lists_->Rows(list)->RowCount(), columns = lists_->Rows(list)->ColumnCount();
    const int row = record.y / kRowHeight, column = record.x / kColumnWidth;
    const bool onCell = row < rows && column < columns;
    constexpr std::uint32_t kOnItem = 0x0E, kNowhere = 0x01;
    record.item = onCell ? row : -1;
    record.subItem = onCell ? column : -1;
    record.flags = onCell ? kOnItem : kNowhere;
  }

  // thread_ must be declared before lists_, since lists_'s initializer takes it.
  std::shared_ptr<WindowHandover> thread_ = std::make_shared<WindowHandover>([] {});
  std::shared_ptr<ReportLists> lists_ = std::make_shared<ReportLists>(thread_);
  std::map<std::string, Text> texts_;
  std::map<std::string, int> selections_;
  std::string checked_;
  Text label_, caption_;
};
