/*
 * Reads and writes the clipboard as CF_UNICODETEXT, opening and closing it around each call; when
 * the clipboard cannot be opened, a read gives empty text and a write does nothing.
 */
#include "win32/clipboard_text.h"

#include <cstring>

namespace vt {

std::wstring ReadClipboardText(HWND owner) {
  std::wstring text;
  if (!::OpenClipboard(owner)) return text;
  if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* locked = static_cast<const wchar_t*>(::GlobalLock(data))) {
      // The length stops at a NUL or at the block's size, whichever comes first.
      text.assign(locked, ::wcsnlen(locked, ::GlobalSize(data) / sizeof(wchar_t)));
      ::GlobalUnlock(data);
    }
  }
  ::CloseClipboard();
  return text;
}

void WriteClipboardText(HWND owner, const std::wstring& text) {
  if (!::OpenClipboard(owner)) return;
  ::EmptyClipboard();
  // The size includes the terminating NUL that c_str provides.
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  if (HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, bytes)) {
    void* locked = ::GlobalLock(copy);
    if (locked) {
      std::memcpy(locked, text.c_str(), bytes);
      ::GlobalUnlock(copy);
    }
    // The clipboard owns the block only when SetClipboardData succeeds.
    if (!locked || !::SetClipboardData(CF_UNICODETEXT, copy)) ::GlobalFree(copy);
  }
  ::CloseClipboard();
}

}  // namespace vt
