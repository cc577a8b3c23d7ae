// What the Win32 window does for the shell's control operations, on the window's thread.
#include <utility>

#include "win32/main_window.h"
#include "win32/message_loop.h"
#include "win32/system_controls.h"
#include "win32/win32_text.h"

namespace vt {

std::optional<std::u16string> Win32MainWindow::LineText(ControlName box) {
  HWND edit = Control(box);
  // Null for a missing control or one that is not a one-line edit, so callers can tell it from an
  // empty text.
  if (!edit || !IsOneLineEdit(edit)) return std::nullopt;
  const std::wstring text = Text(box);
  return std::u16string(text.begin(), text.end());
}

void Win32MainWindow::SetLineText(ControlName box, std::u16string_view text) {
  HWND edit = Control(box);
  if (!edit || !IsOneLineEdit(edit)) return;
  // settingText_ is set for the SetWindowTextW call and then restored to its previous value rather
  // than cleared, so a nested call keeps an outer call's setting; TextChanged is raised once,
  // after the flag is back.
  const bool wasSetting = std::exchange(settingText_, true);
  ::SetWindowTextW(edit, WideOfUtf16(text).c_str());
  settingText_ = wasSetting;
  Raise(box, WindowEvent::TextChanged);
}

bool Win32MainWindow::IsChecked(ControlName button) {
  HWND radio = Control(button);
  return radio && ::SendMessageW(radio, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32MainWindow::Check(ControlName button) {
  if (HWND radio = Control(button)) ::SendMessageW(radio, BM_SETCHECK, BST_CHECKED, 0);
}

int Win32MainWindow::CurrentSelection(ControlName list) {
  HWND dropDown = Control(list);
  // -1 for a missing drop-down, as CB_GETCURSEL gives when nothing is selected.
  return dropDown ? static_cast<int>(::SendMessageW(dropDown, CB_GETCURSEL, 0, 0)) : -1;
}

void Win32MainWindow::SetLabelText(ControlName label, std::u16string_view text) {
  if (HWND control = Control(label)) SetTransparentLabelText(control, WideOfUtf16(text));
}

void Win32MainWindow::SetCaption(std::u16string_view caption) {
  // Does nothing while window_ is null.
  if (window_) ::SetWindowTextW(window_, WideOfUtf16(caption).c_str());
}

void Win32MainWindow::ProcessPendingEvents() { ProcessPendingWindowEvents(*this); }

}  // namespace vt
