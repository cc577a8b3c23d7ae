#include "win32/win32_services.h"

#include <windows.h>

#include "win32/win32_text.h"

int Win32Collation::Compare(const Text& a, const Text& b) const {
  if (a.empty() || b.empty()) return static_cast<int>(!a.empty()) - static_cast<int>(!b.empty());
  const std::wstring first = ToWide(a), second = ToWide(b);
  const int order = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, 0, first.c_str(), static_cast<int>(first.size()),
                                      second.c_str(), static_cast<int>(second.size()), nullptr, nullptr, 0);
  return order == 0 ? 0 : order - CSTR_EQUAL;  // 0 is a failure: taken as equal
}

void Win32InformationBox::Show(const Text& text, const Text& title) {
  ::MessageBoxW(nullptr, ToWide(text).c_str(), ToWide(title).c_str(), MB_OK | MB_TASKMODAL | MB_SETFOREGROUND);
}
