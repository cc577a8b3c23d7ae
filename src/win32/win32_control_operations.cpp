/*
 * Carries out the shell's control operations on the main window from any thread. Edit, button,
 * drop-down, label, caption, width and destroy calls run as closures on the window's thread
 * through the handover, and a call that returns a value gets it back through RunForResult. List
 * calls pass straight to the shared report lists. The multi-line edit is not a system edit: it is
 * served by the visitor box helpers. When the window had no visitor box, the multi-line edit's
 * reads give nothing and its writes are dropped.
 */
#include "win32/win32_control_operations.h"

#include <commctrl.h>

#include <optional>

#include "win32/clipboard_text.h"
#include "win32/message_loop.h"
#include "win32/win32_text.h"

// Texts are converted on the calling thread; the window's thread only reads or sets the
// control, so a worker reading a long text keeps the window answering.
Text Win32ControlOperations::EditText(ControlName box) {
  const SharedUnicode text = EditTextUnicode(box);
  // A null shared text, from a missing control or a read that did not happen, becomes the empty
  // text.
  return text ? FromUtf16(*text) : Text();
}

SharedUnicode Win32ControlOperations::EditTextUnicode(ControlName box) {
  // The multi-line edit is the visitor box, read through its own helper with the handover; without
  // a box the result is null, as for a missing control.
  if (IsMultiLineEdit(box)) return visitorBox_ ? VisitorBoxText(*thread_, *visitorBox_) : nullptr;
  std::optional<std::wstring> text;
  // A false return from Run and a control the window lacks both leave text unset and give null;
  // only the read happens on the window's thread, and the UTF-16 copy is made here on the
  // caller's.
  if (!thread_->Run([&] {
        if (window_.Control(box)) text = window_.Text(box);
      }) ||
      !text)
    return nullptr;
  return std::make_shared<const std::u16string>(AsUtf16(*text));
}

void Win32ControlOperations::SetEditText(ControlName box, const Text& text) {
  // Writes to the multi-line edit go to the visitor box and never reach window_.SetEditText; with
  // no box they are dropped.
  if (IsMultiLineEdit(box)) {
    if (visitorBox_) SetVisitorBoxText(*thread_, *visitorBox_, text);
    return;
  }
  // Converted before the handover, so the window's thread only sets the control.
  const std::wstring wide = ToWide(text);
  OnWindowThread([&] { window_.SetEditText(box, wide); });
}

void Win32ControlOperations::AppendEditText(ControlName box, const Text& text) {
  // Appending works only on the multi-line edit; for any other box, or with no visitor box, the
  // call does nothing.
  if (IsMultiLineEdit(box) && visitorBox_) AppendVisitorBoxText(*thread_, *visitorBox_, text);
}

bool Win32ControlOperations::IsChecked(ControlName button) {
  return OnWindowThread([&] {
    HWND radio = window_.Control(button);
    return radio && ::SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
  });
}

void Win32ControlOperations::Check(ControlName button) {
  OnWindowThread([&] {
    if (HWND radio = window_.Control(button)) ::SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
  });
}

int Win32ControlOperations::CurrentSelection(ControlName list) {
  return OnWindowThread([&] {
    HWND dropDown = window_.Control(list);
    // -1 for a missing control, the same value CB_GETCURSEL gives when nothing is selected.
    return dropDown ? static_cast<int>(::SendMessageW(dropDown, CB_GETCURSEL, 0, 0)) : -1;
  });
}

void Win32ControlOperations::SetLabelText(ControlName label, const Text& text) {
  const std::wstring wide = ToWide(text);
  OnWindowThread([&] { window_.SetLabelText(label, wide); });
}

void Win32ControlOperations::SetCaption(const Text& caption) {
  const std::wstring wide = ToWide(caption);
  OnWindowThread([&] { window_.SetCaption(wide); });
}

void Win32ControlOperations::SetOuterWidth(int width) {
  OnWindowThread([&] { window_.SetOuterWidth(width); });
}

void Win32ControlOperations::Destroy() {
  OnWindowThread([&] { window_.RequestDestroy(); });
}

// The list operations call ReportLists directly, without OnWindowThread wrapping them here.
int Win32ControlOperations::AppendRow(ControlName list) { return lists_->AppendRow(list); }

void Win32ControlOperations::AppendNumberedRows(ControlName list, PieceRows&& rows) {
  lists_->AppendNumberedRows(list, std::move(rows));
}

void Win32ControlOperations::SetCellText(ControlName list, int row, int column, const Text& text) {
  lists_->SetCellText(list, row, column, text);
}

Text Win32ControlOperations::CellText(ControlName list, int row, int column) {
  return lists_->CellText(list, row, column);
}

ColumnCells Win32ControlOperations::ColumnSnapshot(ControlName list, int column) {
  return lists_->ColumnSnapshot(list, column);
}

int Win32ControlOperations::RowCount(ControlName list) { return lists_->RowCount(list); }

void Win32ControlOperations::DeleteAllRows(ControlName list) { lists_->DeleteAllRows(list); }

void Win32ControlOperations::SetItemData(ControlName list, int row, std::uint32_t data) {
  lists_->SetItemData(list, row, data);
}

void Win32ControlOperations::SortRows(ControlName list, std::intptr_t sortValue, const RowComparison& compare) {
  lists_->SortRows(list, sortValue, compare);
}

void Win32ControlOperations::SubItemHitTest(ControlName list, HitTestRecord& record) {
  lists_->SubItemHitTest(list, record);
}

bool Win32ControlOperations::RunAsOneOperation(const std::function<void()>& operations) {
  return lists_->RunAsOneOperation(operations);
}

// Called directly on the calling thread, not wrapped in a handover closure.
void Win32ControlOperations::ProcessPendingEvents() { ProcessPendingWindowEvents(window_); }

Text Win32Clipboard::ReadText() {
  return RunForResult(*window_.Handover(), [&] { return FromWide(ReadClipboardText(window_.Handle())); });
}

void Win32Clipboard::WriteText(const Text& text) {
  const std::wstring wide = ToWide(text);
  window_.Handover()->Run([&] { WriteClipboardText(window_.Handle(), wide); });
}
