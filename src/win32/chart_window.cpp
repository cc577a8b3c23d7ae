#include "win32/chart_window.h"

#include <algorithm>

#include "win32/clipboard_picture.h"
#include "win32/dpi.h"
#include "win32/png_encoding.h"
#include "win32/window_class.h"
#include "win32/work_area.h"

namespace vt {

namespace {

constexpr wchar_t kWindowClass[] = L"VisitorTallyChart";
constexpr int kCopyButton = 101;
constexpr int kSaveButton = 102;
constexpr int kMargin = 10;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 26;

}  // namespace

bool IsChartWindow(HWND window) {
  wchar_t className[32] = {};
  return ::GetClassNameW(window, className, 32) && ::wcscmp(className, kWindowClass) == 0;
}

Win32ChartView::~Win32ChartView() {
  if (window_) ::DestroyWindow(window_);
  if (font_) ::DeleteObject(font_);
}

bool Win32ChartView::Make() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, kWindowClass, nullptr);
  window_ =
      ::CreateWindowExW(WS_EX_DLGMODALFRAME, kWindowClass, L"入店来源图表", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                        CW_USEDEFAULT, CW_USEDEFAULT, 0, 0, owner_, nullptr, instance, nullptr);
  if (!window_) return false;
  dpi_ = ownerDpi_();
  font_ = MakeFont(dpi_, 0);
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  copy_ = MakeButton(L"复制图片", kCopyButton);
  save_ = MakeButton(L"保存图片…", kSaveButton);
  return true;
}

HWND Win32ChartView::MakeButton(const wchar_t* caption, int id) {
  const DWORD kind = id == kCopyButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  HWND button =
      ::CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0, 0, Scaled(kButtonWidth),
                        Scaled(kButtonHeight), window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                        ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  return button;
}

void Win32ChartView::Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) {
  if (!window_ && !Make()) return;
  model_ = model;
  picture_ = std::make_unique<ChartBitmap>(model_, font_, dpi_);
  savePicture_ = std::move(savePicture);
  Arrange();
  ::InvalidateRect(window_, nullptr, TRUE);
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::SetFocus(copy_);
}

void Win32ChartView::Arrange() {
  // The client area holds the picture and, below it, the two buttons at the right.
  const int margin = Scaled(kMargin), buttonWidth = Scaled(kButtonWidth), buttonHeight = Scaled(kButtonHeight);
  const int width = std::max(picture_->Width(), 2 * buttonWidth + margin) + 2 * margin;
  const int height = picture_->Height() + buttonHeight + 3 * margin;
  RECT outer{0, 0, width, height};
  ::AdjustWindowRectEx(&outer, static_cast<DWORD>(::GetWindowLongW(window_, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongW(window_, GWL_EXSTYLE)));
  ::SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  KeepInsideWorkArea(window_);
  // A window shortened to a small screen keeps its buttons in view, over the picture's foot.
  RECT client{};
  ::GetClientRect(window_, &client);
  const int top = std::min(picture_->Height() + 2 * margin, static_cast<int>(client.bottom) - margin - buttonHeight);
  const int right = std::min(width, static_cast<int>(client.right));
  ::SetWindowPos(save_, nullptr, right - margin - buttonWidth, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::SetWindowPos(copy_, nullptr, right - 2 * (margin + buttonWidth) + margin, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Win32ChartView::ApplyDpi(int dpi) {
  dpi_ = dpi;
  HFONT old = font_;
  font_ = MakeFont(dpi_, 0);
  for (HWND button : {copy_, save_}) {
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    ::SetWindowPos(button, nullptr, 0, 0, Scaled(kButtonWidth), Scaled(kButtonHeight),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (old) ::DeleteObject(old);
  if (!picture_) return;
  picture_ = std::make_unique<ChartBitmap>(model_, font_, dpi_);
  Arrange();
  ::InvalidateRect(window_, nullptr, TRUE);
}

void Win32ChartView::Paint() {
  PAINTSTRUCT paint;
  HDC context = ::BeginPaint(window_, &paint);
  if (picture_ && picture_->Handle()) {
    HDC source = ::CreateCompatibleDC(context);
    const HGDIOBJ old = ::SelectObject(source, picture_->Handle());
    ::BitBlt(context, Scaled(kMargin), Scaled(kMargin), picture_->Width(), picture_->Height(), source, 0, 0, SRCCOPY);
    ::SelectObject(source, old);
    ::DeleteDC(source);
  }
  ::EndPaint(window_, &paint);
}

LRESULT CALLBACK Win32ChartView::WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<Win32ChartView*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  return self ? self->HandleMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32ChartView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DPICHANGED: {
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyDpi(HIWORD(wParam));
      return 0;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == kCopyButton && picture_) WriteClipboardPicture(window_, *picture_, EncodePng(*picture_));
      if (LOWORD(wParam) == kSaveButton && picture_ && savePicture_) savePicture_(EncodePng(*picture_));
      if (LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window_);  // Esc
      return 0;
    case WM_NCDESTROY: {
      HWND window = window_;
      window_ = copy_ = save_ = nullptr;
      return ::DefWindowProcW(window, message, wParam, lParam);
    }
    default:
      break;
  }
  return ::DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace vt
