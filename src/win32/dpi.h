#pragma once
// Dots per inch and fonts for a program that is aware of each monitor's DPI where the system
// has it (Windows 8.1 on; version 2 of it from Windows 10) and of the system's DPI before
// (Windows 7 and 8). The functions newer than Windows 7 are loaded at run time.

#include <windows.h>

namespace vt {

// The DPI the system gives the program where no monitor's is known.
int SystemDpi();
// The DPI of the monitor that holds the window; of the primary monitor.
int DpiOf(HWND window);
int DpiOfPrimaryMonitor();

// The width and height that a window's frame of that style (caption, borders) adds to its
// client area at the DPI.
SIZE FrameAt(int dpi, DWORD style, DWORD extendedStyle = 0);

// A font for that DPI: of the face (the message font's face when none is given), `height`
// pixels high at 96 DPI (0: the message font's own height), normal weight.
HFONT MakeFont(int dpi, int height, const wchar_t* face = nullptr);

// Pixels of a 96-DPI layout at the DPI.
inline int ScaledTo(int dpi, int pixels) { return ::MulDiv(pixels, dpi, 96); }

}  // namespace vt
