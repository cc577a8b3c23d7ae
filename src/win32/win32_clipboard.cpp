/*
 * Each clipboard read or write runs on the window's thread through its handover; a write converts
 * its text to UTF-16 before handing over.
 */
#include "win32/win32_clipboard.h"

#include "win32/clipboard_text.h"
#include "win32/win32_text.h"

namespace vt {

Text Win32Clipboard::ReadText() {
  return RunForResult(*window_.Handover(), [&] { return FromWide(ReadClipboardText(window_.Handle())); });
}

void Win32Clipboard::WriteText(const Text& text) {
  const std::wstring wide = ToWide(text);
  window_.Handover()->Run([&] { WriteClipboardText(window_.Handle(), wide); });
}

}  // namespace vt
