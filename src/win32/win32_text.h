#pragma once
// The window's texts are UTF-16 (wchar_t is 16 bits on Windows); the program's are the code
// page's, converted by our own codec, since the system's GBK lacks what GB18030 carries.

#include <string>
#include <string_view>

#include "text/codepage.h"
#include "text/stand_ins.h"

inline std::wstring ToWide(std::string_view text) {
  const std::u16string unicode = ToUtf16(text);
  return std::wstring(unicode.begin(), unicode.end());
}

inline std::u16string AsUtf16(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }

inline Text FromWide(std::wstring_view wide) { return FromUtf16(AsUtf16(wide)); }

inline std::wstring WideOfUtf8(std::string_view utf8) { return ToWide(FromUtf8(utf8)); }

// The multi-line box's text with CR LF, a lone CR and a lone LF each ending one line by CR LF,
// as the program's texts end their lines, and stand-ins for the characters the visitor file
// cannot bring back.
inline std::wstring CrLfLines(std::wstring_view text) {
  std::wstring lines;
  lines.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != L'\r' && text[i] != L'\n') {
      lines += static_cast<wchar_t>(StorableCharacter(static_cast<char16_t>(text[i])));
      continue;
    }
    lines += L"\r\n";
    if (text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
  }
  return lines;
}
