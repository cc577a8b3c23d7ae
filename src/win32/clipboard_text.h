#pragma once

#include <windows.h>

#include <string>

namespace vt {

// The clipboard's Unicode text; empty when it holds none or cannot be opened.
std::wstring ReadClipboardText(HWND owner);
// Replaces the clipboard's content by the text.
void WriteClipboardText(HWND owner, const std::wstring& text);

}  // namespace vt
