#pragma once
// How the window definition's 96-DPI sizes become pixels on a monitor: the controls laid out at
// the monitor's DPI where the window fits its work area, at the largest DPI that fits where it
// does not (150 % on 1366 × 768), never below 96; the frame as the system draws it at the
// monitor's own DPI.

#include <windows.h>

namespace vt {

class WindowScale {
 public:
  WindowScale() = default;
  // For a window of that style shown with that outer size at 96 DPI.
  WindowScale(int monitorDpi, SIZE shownAt96, const RECT& work, DWORD style);

  int LayoutDpi() const { return layoutDpi_; }
  int Scaled(int pixels) const { return ::MulDiv(pixels, layoutDpi_, 96); }
  // The outer size of a window whose outer size at 96 DPI is given, frame included.
  SIZE Outer(SIZE outerAt96) const;

 private:
  int monitorDpi_ = 96;
  int layoutDpi_ = 96;
  SIZE frame_{};  // at the monitor's DPI
};

}  // namespace vt
