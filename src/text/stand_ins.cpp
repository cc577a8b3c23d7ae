/*
 * Replaces NUL and U+001A with the control pictures U+2400 and U+241A, unit by unit in UTF-16 text
 * and byte by byte in code-page text.
 */
#include "text/stand_ins.h"

#include "text/codepage.h"

namespace vt {

namespace {

constexpr char16_t kNul = 0x0000, kEndOfFile = 0x001A;
constexpr char16_t kNulStandIn = 0x2400, kEndOfFileStandIn = 0x241A;

}  // namespace

char16_t StorableCharacter(char16_t unit) {
  if (unit == kNul) return kNulStandIn;
  if (unit == kEndOfFile) return kEndOfFileStandIn;
  return unit;
}

// Every unit is rewritten in place; the result says whether any of them changed.
bool ReplaceUnstorableCharacters(std::u16string& text) {
  bool replaced = false;
  for (char16_t& unit : text) {
    const char16_t storable = StorableCharacter(unit);
    replaced |= storable != unit;
    unit = storable;
  }
  return replaced;
}

bool HoldsUnstorableCharacters(std::string_view text) {
  // The length of two is needed, since a literal holding NUL would otherwise end at it.
  return text.find_first_of(std::string_view("\0\x1A", 2)) != std::string_view::npos;
}

Text WithoutUnstorableCharacters(std::string_view text) {
  if (!HoldsUnstorableCharacters(text)) return Text(text);
  static const Text nulStandIn = FromUtf16(std::u16string(1, kNulStandIn));
  static const Text endOfFileStandIn = FromUtf16(std::u16string(1, kEndOfFileStandIn));
  Text stored;
  stored.reserve(text.size() + 8);
  for (char byte : text) {
    if (byte == '\0')
      stored += nulStandIn;
    else if (byte == '\x1A')
      stored += endOfFileStandIn;
    else
      stored.push_back(byte);
  }
  return stored;
}

}  // namespace vt
