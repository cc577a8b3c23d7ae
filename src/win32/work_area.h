#pragma once
// Top-level windows kept inside the work area of the monitor they open on (the screen less
// the taskbar), so that a window larger than a scaled screen never has its title bar or its
// buttons off it.

#include <windows.h>

namespace vt {

// The work area of the monitor that holds most of the window (the nearest one when none does).
RECT WorkAreaOf(HWND window);
RECT WorkAreaOf(HMONITOR monitor);

// The work area of the primary monitor, where the program's window opens.
RECT PrimaryWorkArea();

// Leaves a window that lies inside its monitor's work area where it is; moves one that does
// not into it, and narrows or shortens one larger than it to it.
void KeepInsideWorkArea(HWND window);

}  // namespace vt
