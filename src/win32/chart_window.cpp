/*
 * Runs the chart's own popup window. Show makes the window once and draws a ChartBitmap at the
 * monitor's DPI, lowering the DPI while the window would not fit the work area. It then sizes the
 * window, places the copy and save buttons, and the picture is painted from the bitmap. The window
 * procedure reaches the object through GWLP_USERDATA. WM_DPICHANGED repeats draw, fit and arrange,
 * and the buttons send the picture to the clipboard or, as PNG, to the save callback. WM_NCDESTROY
 * clears the handles, so a later Show makes a fresh window.
 */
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
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kExtendedStyle = WS_EX_DLGMODALFRAME;

}  // namespace

bool IsChartWindow(HWND window) {
  wchar_t className[32] = {};
  // A class name longer than the buffer is cut short and so does not match.
  return ::GetClassNameW(window, className, 32) && ::wcscmp(className, kWindowClass) == 0;
}

Win32ChartView::~Win32ChartView() {
  // The window goes first, so its WM_NCDESTROY runs through HandleMessage while this object is
  // whole, and the font is deleted only after the buttons using it are gone.
  if (window_) ::DestroyWindow(window_);
  if (font_) ::DeleteObject(font_);
}

bool Win32ChartView::Make() {
  HINSTANCE instance = ::GetModuleHandleW(nullptr);
  RegisterWindowClass(instance, kWindowClass, nullptr);
  // The window is made with no size; Arrange sets it once the picture is drawn.
  window_ = ::CreateWindowExW(kExtendedStyle, kWindowClass, L"入店来源图表", kStyle, CW_USEDEFAULT, CW_USEDEFAULT, 0, 0,
                              owner_, nullptr, instance, nullptr);
  if (!window_) return false;
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProcedure));
  copy_ = MakeButton(L"复制图片", kCopyButton);
  save_ = MakeButton(L"保存图片…", kSaveButton);
  return true;
}

HWND Win32ChartView::MakeButton(const wchar_t* caption, int id) {
  // The copy button is the default, so Enter copies the picture.
  const DWORD kind = id == kCopyButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
  // The id passed as the menu handle is the control id that WM_COMMAND carries.
  return ::CreateWindowExW(0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | kind, 0, 0, 0, 0, window_,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), ::GetModuleHandleW(nullptr), nullptr);
}

void Win32ChartView::Show(const ChartModel& model, std::function<void(const std::string& png)> savePicture) {
  // A window that cannot be made leaves the call without effect.
  if (!window_ && !Make()) return;
  model_ = model;
  savePicture_ = std::move(savePicture);
  // Drawing comes first, because fitting and arranging measure the picture.
  Draw(DpiOf(window_));
  FitIntoWorkArea();
  Arrange();
  ::InvalidateRect(window_, nullptr, TRUE);
  ::ShowWindow(window_, SW_SHOW);
  ::SetForegroundWindow(window_);
  ::SetFocus(copy_);
}

void Win32ChartView::Draw(int dpi) {
  dpi_ = dpi;
  HFONT old = font_;
  // The buttons get the new font before the old one is deleted, so none keeps a deleted font.
  font_ = MakeFont(dpi_, 0);
  for (HWND button : {copy_, save_}) {
    ::SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
    ::SetWindowPos(button, nullptr, 0, 0, Scaled(kButtonWidth), Scaled(kButtonHeight),
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (old) ::DeleteObject(old);
  // Replacing picture_ frees the previous bitmap.
  picture_ = std::make_unique<ChartBitmap>(model_, font_, dpi_);
}

SIZE Win32ChartView::ClientSize() const {
  // The picture and, below it, the two buttons at the right.
  const int margin = Scaled(kMargin), buttonWidth = Scaled(kButtonWidth);
  // At 96 DPI a 300 by 200 picture gives 320 by 256, with margins of 10 and buttons of 88 by 26;
  // at 144 DPI these become 15, 132 and 39.
  return {std::max(picture_->Width(), 2 * buttonWidth + margin) + 2 * margin,
          picture_->Height() + Scaled(kButtonHeight) + 3 * margin};
}

SIZE Win32ChartView::OuterSize() const {
  const SIZE client = ClientSize(), frame = FrameAt(dpi_, kStyle, kExtendedStyle);
  return {client.cx + frame.cx, client.cy + frame.cy};
}

void Win32ChartView::FitIntoWorkArea() {
  // A chart larger than the work area at its scale is drawn at a smaller one, so that it shows whole.
  const RECT work = WorkAreaOf(window_);
  const LONG width = work.right - work.left, height = work.bottom - work.top;
  // Each pass sets a DPI at least one lower and not below 96, so the loop ends. Example: at 192
  // DPI, outer 2000 by 1000 and work area 1600 by 900 give room 0.8 and a new DPI of 153; the
  // sizes are then measured again.
  for (SIZE outer = OuterSize(); dpi_ > 96 && (outer.cx > width || outer.cy > height); outer = OuterSize()) {
    const double room = std::min(static_cast<double>(width) / outer.cx, static_cast<double>(height) / outer.cy);
    Draw(std::max(96, std::min(dpi_ - 1, static_cast<int>(dpi_ * room))));
  }
}

void Win32ChartView::Arrange() {
  const SIZE outer = OuterSize(), wanted = ClientSize();
  ::SetWindowPos(window_, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // KeepInsideWorkArea may shorten the window, so the client rectangle is read back.
  KeepInsideWorkArea(window_);
  // A window shortened to a screen too small even at 96 DPI keeps its buttons in view, over
  // the picture's foot.
  const int margin = Scaled(kMargin), buttonWidth = Scaled(kButtonWidth), buttonHeight = Scaled(kButtonHeight);
  RECT client{};
  ::GetClientRect(window_, &client);
  // The buttons sit two margins below the picture, or higher so that they end a margin above the
  // client's bottom.
  const int top = std::min(picture_->Height() + 2 * margin, static_cast<int>(client.bottom) - margin - buttonHeight);
  // A window narrower than wanted puts the buttons against its right edge.
  const int right = std::min(static_cast<int>(wanted.cx), static_cast<int>(client.right));
  ::SetWindowPos(save_, nullptr, right - margin - buttonWidth, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ::SetWindowPos(copy_, nullptr, right - 2 * (margin + buttonWidth) + margin, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void Win32ChartView::Paint() {
  PAINTSTRUCT paint;
  HDC context = ::BeginPaint(window_, &paint);
  // Nothing is copied while there is no bitmap.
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
  // Messages that arrive before GWLP_USERDATA is set go to the default procedure.
  return self ? self->HandleMessage(message, wParam, lParam) : ::DefWindowProcW(window, message, wParam, lParam);
}

LRESULT Win32ChartView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_DPICHANGED: {
      // lParam points at the suggested rectangle; only its position is used, because Arrange
      // computes the size.
      const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
      ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      if (!picture_) return 0;
      // HIWORD of wParam is the new vertical DPI.
      Draw(HIWORD(wParam));
      FitIntoWorkArea();
      Arrange();
      ::InvalidateRect(window_, nullptr, TRUE);
      return 0;
    }
    case WM_COMMAND:
      // Copying puts both the DIB and the PNG encoding on the clipboard.
      if (LOWORD(wParam) == kCopyButton && picture_) WriteClipboardPicture(window_, *picture_, EncodePng(*picture_));
      if (LOWORD(wParam) == kSaveButton && picture_ && savePicture_) savePicture_(EncodePng(*picture_));
      if (LOWORD(wParam) == IDCANCEL) ::DestroyWindow(window_);  // Esc
      return 0;
    case WM_NCDESTROY: {
      // The handle is kept aside because the members are cleared first; clearing them lets the
      // destructor skip DestroyWindow and lets Show make a new window.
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
