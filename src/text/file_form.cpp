#include "text/file_form.h"

#include <cstdint>

#include "text/codepage.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";
constexpr char16_t kEscapeBase = 0xDC00;  // the code page's escape of a byte that is no character

// The length of the UTF-8 sequence at the start of bytes, 0 where none begins there. Three
// bytes that encode a surrogate count, so that the working form of UTF-16 reads back whole.
std::size_t SequenceLength(std::string_view bytes, char32_t& code) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) {
    code = lead;
    return 1;
  }
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() < length) return 0;
  code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  return code < kLeast[length] || code > 0x10FFFF ? 0 : length;
}

void AppendUnit(std::u16string& unicode, char32_t code) {
  if (code < 0x10000) {
    unicode.push_back(static_cast<char16_t>(code));
    return;
  }
  code -= 0x10000;
  unicode.push_back(static_cast<char16_t>(0xD800 | code >> 10));
  unicode.push_back(static_cast<char16_t>(0xDC00 | (code & 0x3FF)));
}

std::u16string Utf8ToUnicode(std::string_view utf8) {
  std::u16string unicode;
  unicode.reserve(utf8.size());
  while (!utf8.empty()) {
    char32_t code = 0;
    std::size_t length = SequenceLength(utf8, code);
    if (length == 0) {
      code = kEscapeBase | static_cast<unsigned char>(utf8[0]);
      length = 1;
    }
    AppendUnit(unicode, code);
    utf8.remove_prefix(length);
  }
  return unicode;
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

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

// escapeBytes: an escaped byte goes back as that byte (text that came from a UTF-8 file);
// otherwise every lone surrogate keeps its three bytes (the working form of UTF-16).
std::string UnicodeToUtf8(std::u16string_view unicode, bool escapeBytes) {
  std::string utf8;
  utf8.reserve(unicode.size() * 3 / 2);
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    const char16_t unit = unicode[i];
    if (IsHigh(unit) && i + 1 < unicode.size() && IsLow(unicode[i + 1])) {
      AppendUtf8(utf8, 0x10000 + ((unit - 0xD800) << 10) + (unicode[++i] - 0xDC00));
    } else if (escapeBytes && unit >= 0xDC80 && unit <= 0xDCFF) {
      utf8.push_back(static_cast<char>(unit & 0xFF));
    } else {
      AppendUtf8(utf8, unit);
    }
  }
  return utf8;
}

bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyondAscii = false;
  while (!bytes.empty()) {
    char32_t code = 0;
    const std::size_t length = SequenceLength(bytes, code);
    if (length == 0 || (code >= 0xD800 && code < 0xE000)) return false;
    beyondAscii |= length > 1;
    bytes.remove_prefix(length);
  }
  return beyondAscii;
}

std::string_view FirstLineBreak(std::string_view working) {
  const std::size_t at = working.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  if (working.compare(at, 2, "\r\n") == 0) return "\r\n";
  return working[at] == '\n' ? "\n" : "\r";
}

}  // namespace

FileForm FormOf(std::string_view content) {
  FileForm form;
  if (content.starts_with(kUtf8Mark))
    form.encoding = Encoding::Utf8WithMark;
  else if (content.starts_with(kUtf16Mark))
    form.encoding = Encoding::Utf16WithMark;
  else if (IsUtf8BeyondAscii(content))
    form.encoding = Encoding::Utf8;
  form.lineBreak = form.encoding == Encoding::Utf16WithMark ? FirstLineBreak(WorkingForm(content, form.encoding))
                                                            : FirstLineBreak(content);
  return form;
}

std::string WorkingForm(std::string_view content, Encoding encoding) {
  switch (encoding) {
    case Encoding::CodePage:
    case Encoding::Utf8:
      return std::string(content);
    case Encoding::Utf8WithMark:
      return std::string(content.substr(kUtf8Mark.size()));
    case Encoding::Utf16WithMark: {
      content.remove_prefix(kUtf16Mark.size());
      std::u16string units;
      units.reserve(content.size() / 2 + 1);
      for (std::size_t i = 0; i < content.size(); i += 2) {
        const auto low = static_cast<unsigned char>(content[i]);
        const auto high = i + 1 < content.size() ? static_cast<unsigned char>(content[i + 1]) : 0;
        units.push_back(static_cast<char16_t>(low | high << 8));
      }
      return UnicodeToUtf8(units, false);
    }
  }
  return std::string(content);
}

std::string FileContent(std::string_view working, Encoding encoding) {
  switch (encoding) {
    case Encoding::CodePage:
    case Encoding::Utf8:
      return std::string(working);
    case Encoding::Utf8WithMark:
      return Concat(kUtf8Mark, working);
    case Encoding::Utf16WithMark: {
      std::string content(kUtf16Mark);
      for (char16_t unit : Utf8ToUnicode(working)) {
        content.push_back(static_cast<char>(unit & 0xFF));
        content.push_back(static_cast<char>(unit >> 8));
      }
      return content;
    }
  }
  return std::string(working);
}

Text CodePageText(std::string_view working, Encoding encoding) {
  if (encoding == Encoding::CodePage) return Text(working);
  return FromUtf16(Utf8ToUnicode(working));
}

std::string WorkingText(std::string_view text, Encoding encoding) {
  if (encoding == Encoding::CodePage) return std::string(text);
  return UnicodeToUtf8(ToUtf16(text), encoding != Encoding::Utf16WithMark);
}

std::string WithLineBreaks(std::string_view text, std::string_view lineBreak) {
  if (lineBreak == "\r\n") return std::string(text);
  std::string converted;
  converted.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "\r\n") == 0) {
      converted.append(lineBreak);
      ++i;
    } else {
      converted.push_back(text[i]);
    }
  }
  return converted;
}
