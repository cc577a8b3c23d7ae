/*
 * Finds the DPI of a window, of the primary monitor or of the system, and sizes window frames and
 * fonts for a DPI. Functions newer than the oldest supported system are looked up by name at run
 * time, and each caller keeps the pointer in a function-local static, so each is looked up once.
 * When a function is absent or fails, the code falls back to the system DPI and to the system's
 * own metrics scaled with MulDiv.
 */
#include "win32/dpi.h"

#include <algorithm>

namespace vt {

namespace {

constexpr int kMonitorEffectiveDpi = 0;  // MDT_EFFECTIVE_DPI of shellscalingapi.h

template <class Function>
Function Loaded(const wchar_t* module, const char* name) {
  // A module already in the process is used as it is; otherwise it is loaded, and it is not freed
  // here.
  HMODULE library = ::GetModuleHandleW(module);
  if (!library) library = ::LoadLibraryW(module);
  // nullptr when either the module or the export is missing, which callers take as "use the
  // fallback".
  return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name))) : nullptr;
}

int DpiOfMonitor(HMONITOR monitor) {
  using GetDpiForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
  static const auto getDpiForMonitor = Loaded<GetDpiForMonitor>(L"shcore.dll", "GetDpiForMonitor");
  UINT x = 0, y = 0;
  // A null monitor, a failed call or a zero vertical DPI falls back to the system DPI; only the
  // vertical value is used.
  if (getDpiForMonitor && monitor && SUCCEEDED(getDpiForMonitor(monitor, kMonitorEffectiveDpi, &x, &y)) && y > 0)
    return static_cast<int>(y);
  return SystemDpi();
}

}  // namespace

int SystemDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 96;
  if (screen) ::ReleaseDC(nullptr, screen);
  // Kept at 96 or more, with 96 also when no screen DC is had, so divisions by it in MulDiv never
  // divide by zero.
  return std::max(96, dpi);
}

int DpiOf(HWND window) {
  using GetDpiForWindow = UINT(WINAPI*)(HWND);
  static const auto getDpiForWindow = Loaded<GetDpiForWindow>(L"user32.dll", "GetDpiForWindow");
  // A zero (for instance for a window it does not know) falls through to the nearest monitor's
  // DPI.
  if (getDpiForWindow)
    if (const UINT dpi = getDpiForWindow(window); dpi > 0) return static_cast<int>(dpi);
  return DpiOfMonitor(::MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST));
}

int DpiOfPrimaryMonitor() { return DpiOfMonitor(::MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY)); }

SIZE FrameAt(int dpi, DWORD style, DWORD extendedStyle) {
  using AdjustForDpi = BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi = Loaded<AdjustForDpi>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT frame{};
  if (adjustForDpi && adjustForDpi(&frame, style, FALSE, extendedStyle, static_cast<UINT>(dpi)))
    return {frame.right - frame.left, frame.bottom - frame.top};
  // The system's metrics are those of its own DPI.
  ::AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
  // Example: a frame 16 pixels wide at a system DPI of 96 becomes MulDiv(16, 144, 96) = 24 at 144
  // DPI.
  return {::MulDiv(frame.right - frame.left, dpi, SystemDpi()), ::MulDiv(frame.bottom - frame.top, dpi, SystemDpi())};
}

HFONT MakeFont(int dpi, int height, const wchar_t* face) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  if (face) {
    font = LOGFONTW{};
    ::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    font.lfCharSet = DEFAULT_CHARSET;
  }
  if (height != 0) {
    // Example: a height of 16 at 144 DPI gives lfHeight -24.
    font.lfHeight = -ScaledTo(dpi, height);  // negative: the character height
    font.lfWidth = 0;
    font.lfWeight = FW_NORMAL;
  } else {
    // The system gives the message font at its own DPI.
    font.lfHeight = ::MulDiv(font.lfHeight, dpi, SystemDpi());
  }
  return ::CreateFontIndirectW(&font);
}

}  // namespace vt
