/*
 * Converts between UTF-8 and UTF-16 without losing bytes. Utf8ToUnicode decodes with
 * Utf8SequenceLength and turns each byte that begins no valid sequence into the unit 0xDC00 plus
 * that byte. UnicodeToUtf8 joins surrogate pairs and, when escapeBytes is set, writes such a unit
 * back as the raw byte. AppendUtf8 and AppendUtf16 encode one code point each.
 */
#include "text/utf8.h"

namespace vt {

namespace {

constexpr char16_t kEscapeBase = 0xDC00;  // the code page's escape of a byte that is no character

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

}  // namespace

void AppendUtf16(std::u16string& unicode, char32_t code) {
  if (code < 0x10000) {
    unicode.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  // Example: U+1F600 leaves 0xF600; its top ten bits 0x3D give 0xD83D and its low ten bits 0x200
  // give 0xDE00.
  unicode.push_back(static_cast<char16_t>(0xD800 | code >> 10));
  unicode.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
}

void AppendUtf8(std::string& utf8, char32_t code) {
  if (code < 0x80) {
    utf8.push_back(static_cast<char>(code));
  } else if (code < 0x800) {
    utf8.push_back(static_cast<char>(0xC0 | code >> 6));
    utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else if (code < 0x10000) {
    utf8.push_back(static_cast<char>(0xE0 | code >> 12));
    utf8.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  } else {
    utf8.push_back(static_cast<char>(0xF0 | code >> 18));
    utf8.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
    utf8.push_back(static_cast<char>(0x80 | (code & 0x3F)));
  }
}

// bytes must not be empty, since the lead byte is read before any length check.
std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  // Leads 0x80..0xC1 are continuation bytes or start only overlong two-byte forms, so they begin
  // nothing; leads above 0xF4 would pass U+10FFFF.
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() < length) return 0;
  // The mask keeps the lead's payload bits, 0x1F, 0x0F or 0x07; E4 B8 AD gives 4, then 0x138, then
  // 0x4E2D.
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // Overlong forms fail the least code for their length: E0 80 80 decodes to 0, below 0x800.
  return code < kLeast[length] || code > 0x10FFFF ? 0 : length;
}

std::u16string Utf8ToUnicode(std::string_view utf8) {
  std::u16string unicode;
  unicode.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t code = 0;
    std::size_t length = Utf8SequenceLength(utf8, code);
    if (length == 0) {
      // ASCII always decodes, so only bytes 0x80..0xFF land here, giving units 0xDC80..0xDCFF,
      // each a single unit.
      code = kEscapeBase | static_cast<unsigned char>(utf8[0]);
      length = 1;
    }
    AppendUtf16(unicode, code);
    utf8.remove_prefix(length);
  }
  return unicode;
}

std::string UnicodeToUtf8(std::u16string_view unicode, bool escapeBytes) {
  std::string utf8;
  utf8.reserve(unicode.size() * 3 / 2);
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    const char16_t unit = unicode[i];
    // Only a high unit followed by a low unit is joined; a lone surrogate falls to the branches
    // below.
    if (IsHigh(unit) && i + 1 < unicode.size() && IsLow(unicode[i + 1])) {
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (unicode[++i] - 0xDC00));
    } else if (escapeBytes && unit >= 0xDC80 && unit <= 0xDCFF) {
      utf8.push_back(static_cast<char>(unit & 0xFF));
    } else {
      // A lone surrogate, or an escape unit when escapeBytes is off, is written in its own
      // three-byte form.
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

}  // namespace vt
