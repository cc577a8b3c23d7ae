/*
 * Carries out workers' reads and changes of a window's controls. Plain controls are reached
 * through OnWindowThread and the toolkit. The multi-line edit goes through the visitor box
 * functions, which use the shared handover. List calls go straight to the shared ReportLists
 * object, and pending events go straight to the toolkit.
 */
#include "shell/window_operations.h"

#include "shell/control_table.h"
#include "shell/one_line_text.h"
#include "text/codepage.h"

namespace vt {

WindowOperations::WindowOperations(std::shared_ptr<WindowHandover> thread, WindowToolkit& toolkit,
                                   std::shared_ptr<ReportLists> lists, VisitorBox* visitorBox)
    : thread_(std::move(thread)), toolkit_(toolkit), lists_(std::move(lists)), visitorBox_(visitorBox) {}

// Texts are converted on the calling thread; the window's thread only reads or sets the
// control, so a worker reading a long text keeps the window answering.
Text WindowOperations::EditText(ControlName box) {
  // A null text, from a gone window or a missing visitor box, reads as an empty Text.
  const SharedUnicode text = EditTextUnicode(box);
  return text ? FromUtf16(*text) : Text();
}

SharedUnicode WindowOperations::EditTextUnicode(ControlName box) {
  // Only the multi-line edit is the visitor box; without one, the result is null, the same as for
  // a gone window.
  if (IsMultiLineEdit(box)) return visitorBox_ ? VisitorBoxText(*thread_, *visitorBox_) : nullptr;
  const auto text = OnWindowThread([&] { return toolkit_.LineText(box); });
  // The line's text is copied into a shared string so both branches give the same type.
  return text ? std::make_shared<const std::u16string>(*text) : nullptr;
}

void WindowOperations::SetEditText(ControlName box, const Text& text) { SetEditTextUnicode(box, ToUtf16(text)); }

bool WindowOperations::SetEditTextUnicode(ControlName box, std::u16string text) {
  // A window without a visitor box counts as set. Otherwise false means the text could not be held
  // in memory, and the box keeps what it had.
  if (IsMultiLineEdit(box)) return !visitorBox_ || SetVisitorBoxText(*thread_, *visitorBox_, std::move(text));
  // A one-line box keeps only the text's first line.
  OnWindowThread([&] { toolkit_.SetLineText(box, FirstLineOf(text)); });
  return true;
}

void WindowOperations::AppendEditText(ControlName box, const Text& text) {
  // Appending to any other box, or to a window with no visitor box, does nothing.
  if (IsMultiLineEdit(box) && visitorBox_) AppendVisitorBoxText(*thread_, *visitorBox_, text);
}

bool WindowOperations::IsChecked(ControlName button) {
  return OnWindowThread([&] { return toolkit_.IsChecked(button); });
}

void WindowOperations::Check(ControlName button) {
  OnWindowThread([&] { toolkit_.Check(button); });
}

int WindowOperations::CurrentSelection(ControlName list) {
  return OnWindowThread([&] { return toolkit_.CurrentSelection(list); });
}

void WindowOperations::SetLabelText(ControlName label, const Text& text) {
  const std::u16string unicode = ToUtf16(text);
  OnWindowThread([&] { toolkit_.SetLabelText(label, unicode); });
}

void WindowOperations::SetCaption(const Text& caption) {
  const std::u16string unicode = ToUtf16(caption);
  OnWindowThread([&] { toolkit_.SetCaption(unicode); });
}

void WindowOperations::SetOuterWidth(int width) {
  OnWindowThread([&] { toolkit_.SetOuterWidth(width); });
}

void WindowOperations::Destroy() {
  OnWindowThread([&] { toolkit_.RequestDestroy(); });
}

// The list operations are passed to lists_ unchanged, without going through OnWindowThread here.
int WindowOperations::AppendRow(ControlName list) { return lists_->AppendRow(list); }

void WindowOperations::AppendNumberedRows(ControlName list, PieceRows&& rows) {
  lists_->AppendNumberedRows(list, std::move(rows));
}

void WindowOperations::SetCellText(ControlName list, int row, int column, const Text& text) {
  lists_->SetCellText(list, row, column, text);
}

Text WindowOperations::CellText(ControlName list, int row, int column) { return lists_->CellText(list, row, column); }

ColumnCells WindowOperations::ColumnSnapshot(ControlName list, int column) {
  return lists_->ColumnSnapshot(list, column);
}

int WindowOperations::RowCount(ControlName list) { return lists_->RowCount(list); }

void WindowOperations::DeleteAllRows(ControlName list) { lists_->DeleteAllRows(list); }

void WindowOperations::SetItemData(ControlName list, int row, std::uint32_t data) {
  lists_->SetItemData(list, row, data);
}

void WindowOperations::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  lists_->SortRows(list, sortValue, compare);
}

void WindowOperations::SubItemHitTest(ControlName list, HitTestRecord& record) { lists_->SubItemHitTest(list, record); }

// Grouping operations is left to lists_, which decides whether the group ran or was queued.
bool WindowOperations::RunAsOneOperation(const std::function<void()>& operations) {
  return lists_->RunAsOneOperation(operations);
}

bool WindowOperations::PostAsOneOperation(std::function<void()> operations) {
  return lists_->PostAsOneOperation(std::move(operations));
}

// Called directly on the toolkit, without the handover, unlike the control operations above.
void WindowOperations::ProcessPendingEvents() { toolkit_.ProcessPendingEvents(); }

}  // namespace vt
