#include "shell/box_bytes.h"

#include "text/utf8.h"

namespace vt {

namespace {

bool IsHigh(char16_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLow(char16_t unit) { return unit >= 0xDC00 && unit < 0xE000; }
bool IsSurrogate(char32_t code) { return code >= 0xD800 && code < 0xE000; }
bool IsByteStandIn(char16_t unit) { return unit >= 0xDC80 && unit <= 0xDCFF; }

// Calls emit(code) for each character of the text and emitByte(byte) for each byte that
// stands for itself.
template <class Emit, class EmitByte>
void ForEachBoxCharacter(std::u16string_view text, Emit emit, EmitByte emitByte) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (IsHigh(unit) && i + 1 < text.size() && IsLow(text[i + 1]))
      emit(0x10000 + ((unit - 0xD800) << 10) + (text[++i] - 0xDC00));
    else if (IsByteStandIn(unit))
      emitByte(static_cast<char>(unit & 0xFF));
    else if (IsHigh(unit) || IsLow(unit))
      emitByte('?');
    else
      emit(unit);
  }
}

}  // namespace

std::size_t BoxCharacterLength(std::string_view bytes) {
  char32_t code = 0;
  const std::size_t length = Utf8SequenceLength(bytes, code);
  // An encoded surrogate is no character here, so it reads as a single byte, length 0.
  return IsSurrogate(code) ? 0 : length;
}

std::string BoxBytes(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(BoxByteCount(text));
  ForEachBoxCharacter(
      text, [&](char32_t code) { AppendUtf8(bytes, code); }, [&](char byte) { bytes.push_back(byte); });
  return bytes;
}

std::size_t BoxByteCount(std::u16string_view text) {
  std::size_t count = 0;
  ForEachBoxCharacter(
      text, [&](char32_t code) { count += code < 0x80      ? 1
                                          : code < 0x800   ? 2
                                          : code < 0x10000 ? 3
                                                           : 4; },
      [&](char) { ++count; });
  return count;
}

std::u16string BoxUnicode(std::string_view bytes) {
  std::u16string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    char32_t code = 0;
    const std::size_t length = Utf8SequenceLength(bytes, code);
    if (length == 0 || IsSurrogate(code)) {
      // A byte that starts no character becomes 0xDC00 | byte, so 0xFF becomes U+DCFF, which
      // BoxBytes turns back into that byte.
      text.push_back(static_cast<char16_t>(0xDC00 | static_cast<unsigned char>(bytes[0])));
      bytes.remove_prefix(1);
      continue;
    }
    AppendUtf16(text, code);
    bytes.remove_prefix(length);
  }
  return text;
}

}  // namespace vt
