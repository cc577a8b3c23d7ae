#pragma once

#include "win32/main_window.h"

namespace vt {

// Takes the window's messages one at a time until the quit request; yields its exit code.
int RunMessageLoop(Win32MainWindow& window);

// Dispatches every message already queued for the calling thread; a quit request stays
// queued for the message loop.
void ProcessPendingWindowEvents(Win32MainWindow& window);

}  // namespace vt
