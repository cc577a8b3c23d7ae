#include "win32/win32_services.h"

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <string>
#include <utility>

#include "win32/win32_text.h"

namespace vt {

int Win32Collation::Compare(const Text& a, const Text& b) const {
  if (a.empty() || b.empty()) return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
  const std::wstring first = ToWide(a), second = ToWide(b);
  const int order = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, 0, first.c_str(), static_cast<int>(first.size()),
                                      second.c_str(), static_cast<int>(second.size()), nullptr, nullptr, 0);
  return order == 0 ? 0 : order - CSTR_EQUAL;  // 0 is a failure: taken as equal
}

namespace {

HHOOK boxHook = nullptr;

int CaptionTextWidth(HWND box) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  ::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  wchar_t title[256] = {};
  const int length = ::GetWindowTextW(box, title, 256);
  HDC context = ::GetDC(box);
  HFONT font = ::CreateFontIndirectW(&metrics.lfCaptionFont);
  HGDIOBJ old = ::SelectObject(context, font);
  SIZE size{};
  ::GetTextExtentPoint32W(context, title, length, &size);
  ::SelectObject(context, old);
  ::DeleteObject(font);
  ::ReleaseDC(box, context);
  return size.cx;
}

// The system sizes the box for its short text alone, which would cut its title: once it has
// laid the box out, the box is widened until the title fits beside the close button, the
// button staying centred.
void Widen(HWND box) {
  RECT outer;
  ::GetWindowRect(box, &outer);
  // Room for the title, the close button and the margins of the title bar.
  const int wanted = CaptionTextWidth(box) + 160;
  const int width = outer.right - outer.left;
  if (width >= wanted) return;
  const int grow = wanted - width;
  ::SetWindowPos(box, nullptr, outer.left - grow / 2, outer.top, wanted, outer.bottom - outer.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  for (HWND child = ::GetWindow(box, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
    RECT place;
    ::GetWindowRect(child, &place);
    ::MapWindowPoints(nullptr, box, reinterpret_cast<POINT*>(&place), 2);
    ::SetWindowPos(child, nullptr, place.left + grow / 2, place.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  }
}

LRESULT CALLBACK WidenAfterLayout(HWND box, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
  if (message != WM_INITDIALOG) return ::DefSubclassProc(box, message, wParam, lParam);
  const LRESULT result = ::DefSubclassProc(box, message, wParam, lParam);
  Widen(box);
  ::RemoveWindowSubclass(box, &WidenAfterLayout, 0);
  return result;
}

// Catches the box as it is made, before the system lays it out.
LRESULT CALLBACK WatchForTheBox(int code, WPARAM wParam, LPARAM lParam) {
  wchar_t className[16] = {};
  if (code == HCBT_CREATEWND && ::GetClassNameW(reinterpret_cast<HWND>(wParam), className, 16) &&
      std::wstring(className) == L"#32770") {
    ::SetWindowSubclass(reinterpret_cast<HWND>(wParam), &WidenAfterLayout, 0, 0);
    ::UnhookWindowsHookEx(std::exchange(boxHook, nullptr));
    return 0;
  }
  return ::CallNextHookEx(boxHook, code, wParam, lParam);
}

}  // namespace

void Win32InformationBox::Show(const Text& text, const Text& title) {
  boxHook = ::SetWindowsHookExW(WH_CBT, &WatchForTheBox, nullptr, ::GetCurrentThreadId());
  ::MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(title).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
  if (boxHook) ::UnhookWindowsHookEx(std::exchange(boxHook, nullptr));
}

bool Win32InformationBox::AskToRetry(const Text& text, const Text& title) {
  // The system's own buttons: 重试 and 取消 on a Chinese Windows, 重试 the default.
  return ::MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(title).c_str(),
                       MB_RETRYCANCEL | MB_ICONWARNING | MB_DEFBUTTON1 | MB_TASKMODAL | MB_SETFOREGROUND) == IDRETRY;
}

std::optional<std::filesystem::path> Win32SaveDialog::AskWhereToSave(const SaveRequest& request) {
  const std::wstring extension = ToWide(request.extension);
  // The filter: its description and its pattern, each ended by NUL, and a NUL after the last.
  std::wstring filter = ToWide(request.kindName) + L" (*." + extension + L")";
  filter += L'\0';
  filter += L"*." + extension;
  filter += L'\0';
  std::wstring file = ToWide(request.proposedName);
  file.resize(std::max<std::size_t>(file.size() + 1, 32768), L'\0');
  const std::wstring title = ToWide(request.title);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = ::GetActiveWindow();
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
  if (!::GetSaveFileNameW(&dialog)) return std::nullopt;
  return std::filesystem::path(file.c_str());
}

}  // namespace vt
