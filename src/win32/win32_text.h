#pragma once
// The window's texts are UTF-16 (wchar_t is 16 bits on Windows); the program's are the code
// page's, converted by our own codec, since the system's GBK lacks what GB18030 carries.

#include <string>
#include <string_view>

#include "text/codepage.h"

namespace vt {

inline std::wstring WideOfUtf16(std::u16string_view unicode) { return std::wstring(unicode.begin(), unicode.end()); }

inline std::wstring ToWide(std::string_view text) { return WideOfUtf16(ToUtf16(text)); }

inline std::u16string AsUtf16(std::wstring_view wide) { return std::u16string(wide.begin(), wide.end()); }

inline Text FromWide(std::wstring_view wide) { return FromUtf16(AsUtf16(wide)); }

inline std::wstring WideOfUtf8(std::string_view utf8) { return ToWide(FromUtf8(utf8)); }

}  // namespace vt
