#pragma once
// How the visitor box's UTF-16 text sits in a Scintilla document of code page UTF-8, and
// back. Well-formed characters are UTF-8. A stand-in for an invalid byte (U+DC80..U+DCFF,
// as our GB18030 codec makes them) is that byte itself: Scintilla keeps it, shows it as a
// blob and counts it as one UTF-16 unit, as the reading back here does, so offsets agree
// with Scintilla's own UTF-16 line index. Any other lone surrogate becomes '?', as it does
// when the text is saved in the code page.

#include <string>
#include <string_view>

namespace box_bytes {

inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
    out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

inline std::string FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (unit >= 0xDC80 && unit <= 0xDCFF) {
      out += static_cast<char>(unit & 0xFF);
    } else if (unit >= 0xD800 && unit < 0xE000) {
      out += '?';
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

// The length of the valid UTF-8 character at the start of `bytes`, 0 when it is none: the
// same test as Scintilla's (no overlong forms, no surrogates, nothing past U+10FFFF).
inline std::size_t ValidCharacterLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || bytes.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  const unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second >= 0x90))
    return 0;
  return length;
}

inline std::u16string ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::size_t length = ValidCharacterLength(bytes.substr(i));
    const auto byte = [&](std::size_t k) { return static_cast<char32_t>(static_cast<unsigned char>(bytes[i + k])); };
    char32_t c = 0;
    switch (length) {
      case 0:
        c = 0xDC00 | byte(0);
        break;
      case 1:
        c = byte(0);
        break;
      case 2:
        c = (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
        break;
      case 3:
        c = (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
        break;
      default:
        c = (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 | (c - 0x10000) >> 10);
      out += static_cast<char16_t>(0xDC00 | ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += length == 0 ? 1 : length;
  }
  return out;
}

}  // namespace box_bytes
