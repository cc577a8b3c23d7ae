/*
 * Finds a monitor's work area, taking the primary monitor's from the system setting rather than
 * from its monitor information, and moves or shrinks a window so that it lies inside that area.
 */
#include "win32/work_area.h"

#include <algorithm>

namespace vt {

RECT WorkAreaOf(HWND window) { return WorkAreaOf(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)); }

RECT WorkAreaOf(HMONITOR monitorHandle) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const bool known = ::GetMonitorInfoW(monitorHandle, &monitor);
  // A secondary monitor's own work area is used as is; the primary monitor, or one whose
  // information could not be read, falls through.
  if (known && !(monitor.dwFlags & MONITORINFOF_PRIMARY)) return monitor.rcWork;
  // The primary monitor's, as the system keeps it (Wine's monitor information leaves out
  // what SPI_SETWORKAREA set).
  RECT work{};
  if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return work;
  // If the setting cannot be read either, the monitor's rectangle is returned, all zero when
  // GetMonitorInfoW failed.
  return monitor.rcWork;
}

RECT PrimaryWorkArea() { return WorkAreaOf(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

void KeepInsideWorkArea(HWND window) {
  RECT outer{};
  if (!::GetWindowRect(window, &outer)) return;
  const RECT work = WorkAreaOf(window);
  // The size is cut to the work area first so the clamps below always get a valid range: a
  // 2000-wide window on a 1366-wide area becomes 1366 wide and its left is clamped to work.left.
  const LONG width = std::min(outer.right - outer.left, work.right - work.left);
  const LONG height = std::min(outer.bottom - outer.top, work.bottom - work.top);
  const LONG left = std::clamp(outer.left, work.left, work.right - width);
  const LONG top = std::clamp(outer.top, work.top, work.bottom - height);
  // A window that already fits where it is is not touched.
  if (left == outer.left && top == outer.top && width == outer.right - outer.left && height == outer.bottom - outer.top)
    return;
  ::SetWindowPos(window, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace vt
