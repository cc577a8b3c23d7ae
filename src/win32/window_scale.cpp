/*
 * The constructor lowers the layout DPI one step at a time from the monitor's until the scaled
 * outer size fits the work area, stopping at 96; Outer scales only the part inside the frame and
 * adds the frame at the monitor's DPI.
 */
#include "win32/window_scale.h"

#include "win32/dpi.h"

namespace vt {

WindowScale::WindowScale(int monitorDpi, SIZE shownAt96, const RECT& work, DWORD style)
    : monitorDpi_(monitorDpi), layoutDpi_(monitorDpi), frame_(FrameAt(monitorDpi, style)) {
  const auto fits = [&] {
    const SIZE outer = Outer(shownAt96);
    return outer.cx <= work.right - work.left && outer.cy <= work.bottom - work.top;
  };
  while (layoutDpi_ > 96 && !fits()) --layoutDpi_;
}

SIZE WindowScale::Outer(SIZE outerAt96) const {
  const int frameWidthAt96 = ::MulDiv(frame_.cx, 96, monitorDpi_);
  const int frameHeightAt96 = ::MulDiv(frame_.cy, 96, monitorDpi_);
  return {Scaled(outerAt96.cx - frameWidthAt96) + frame_.cx, Scaled(outerAt96.cy - frameHeightAt96) + frame_.cy};
}

}  // namespace vt
