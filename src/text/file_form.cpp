/*
 * Works out a file's encoding and line break, and moves its content to and from the working form,
 * in which ASCII bytes stand as themselves. FormOf looks for a mark first, then asks whether the
 * bytes are UTF-8 holding a character beyond ASCII. WorkingView and FileContent undo each other
 * for every encoding: UTF-16 LE is decoded into UTF-8 held in the caller's storage and encoded
 * back unit by unit. CodePageText and WorkingText carry a single text between the working form and
 * the code page, and WithLineBreaks gives a text the file's own break.
 */
#include "text/file_form.h"

#include <cstdint>

#include "text/codepage.h"
#include "text/utf8.h"

namespace vt {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16Mark = "\xFF\xFE";

bool IsUtf8BeyondAscii(std::string_view bytes) {
  bool beyondAscii = false;
  while (!bytes.empty()) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceLength(bytes, code);
    // A sequence that does not decode, or one that encodes a surrogate, makes the whole content
    // count as not UTF-8, so it falls to the code page.
    if (length == 0 || (code >= 0xD800 && code < 0xE000)) return false;
    beyondAscii |= length > 1;
    bytes.remove_prefix(length);
  }
  // Content that is all ASCII also yields false, so it stays in the code page, where the same
  // bytes mean the same characters.
  return beyondAscii;
}

std::string_view FirstLineBreak(std::string_view working) {
  const std::size_t at = working.find_first_of("\r\n");
  if (at == std::string_view::npos) return "\r\n";
  // When the CR is the last byte, the two-byte compare sees only one byte and fails, so a final CR
  // counts as a lone CR.
  if (working.compare(at, 2, "\r\n") == 0) return "\r\n";
  return working[at] == '\n' ? "\n" : "\r";
}

// The same over UTF-16 LE bytes: CR and LF are the units 0x000D and 0x000A.
std::string_view FirstLineBreakOfUtf16(std::string_view bytes) {
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    // Only units whose high byte is zero are CR or LF; an odd final byte is never looked at. Bytes
    // 0D 00 0A 00 give CR LF.
    if (bytes[i + 1] != '\0' || (bytes[i] != '\r' && bytes[i] != '\n')) continue;
    if (bytes[i] == '\n') return "\n";
    return i + 3 < bytes.size() && bytes[i + 2] == '\n' && bytes[i + 3] == '\0' ? "\r\n" : "\r";
  }
  return "\r\n";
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
  // The UTF-16 scan starts after the mark so that unit pairs line up at even offsets.
  form.lineBreak = form.encoding == Encoding::Utf16WithMark ? FirstLineBreakOfUtf16(content.substr(kUtf16Mark.size()))
                                                            : FirstLineBreak(content);
  return form;
}

std::string_view WorkingView(std::string_view content, Encoding encoding, std::string& storage) {
  switch (encoding) {
    case Encoding::CodePage:
    case Encoding::Utf8:
      return content;
    case Encoding::Utf8WithMark:
      return content.substr(kUtf8Mark.size());
    case Encoding::Utf16WithMark: {
      content.remove_prefix(kUtf16Mark.size());
      std::u16string units;
      units.reserve(content.size() / 2 + 1);
      for (std::size_t i = 0; i < content.size(); i += 2) {
        const auto low = static_cast<unsigned char>(content[i]);
        // An odd final byte becomes a unit with a zero high byte rather than being dropped.
        const auto high = i + 1 < content.size() ? static_cast<unsigned char>(content[i + 1]) : 0;
        units.push_back(static_cast<char16_t>(low | high << 8));
      }
      // The returned view points into storage, so it is valid only while the caller keeps storage
      // unchanged.
      storage = UnicodeToUtf8(units, false);
      return storage;
    }
  }
  return content;
}

std::string WorkingForm(std::string_view content, Encoding encoding) {
  std::string storage;
  return std::string(WorkingView(content, encoding, storage));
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
    // At the last byte the two-byte compare cannot match, so a trailing CR is copied as it is.
    // With "\n", "a\r\nb" becomes "a\nb".
    if (text.compare(i, 2, "\r\n") == 0) {
      converted.append(lineBreak);
      ++i;
    } else {
      converted.push_back(text[i]);
    }
  }
  return converted;
}

}  // namespace vt
