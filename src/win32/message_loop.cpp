#include "win32/message_loop.h"

#include "win32/chart_window.h"

namespace vt {

namespace {

void Dispatch(Win32MainWindow& window, const MSG& message) {
  if (window.TakeKey(message)) return;
  // The chart's window moves the focus with Tab, presses its buttons with Enter and closes
  // with Esc, as a dialog does.
  HWND root = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (root && IsChartWindow(root) && ::IsDialogMessageW(root, const_cast<MSG*>(&message))) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

}  // namespace

int RunMessageLoop(Win32MainWindow& window) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) Dispatch(window, message);
  return static_cast<int>(message.wParam);
}

void ProcessPendingWindowEvents(Win32MainWindow& window) {
  // Only what was queued when called: a control's idle work (the visitor box wraps its lines
  // on a timer for seconds after a long text) would otherwise keep the caller here.
  const DWORD called = ::GetTickCount();
  MSG message;
  while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      ::PostQuitMessage(static_cast<int>(message.wParam));  // left for the message loop
      return;
    }
    Dispatch(window, message);
    if (static_cast<LONG>(message.time - called) > 0) return;
  }
}

}  // namespace vt
