// Our GB18030 codec against the system's converter: the same characters for every byte
// sequence and the same bytes for every character, escapes for invalid bytes included.
#include <gtest/gtest.h>

#include <random>

#include "support/iconv_codepage.h"
#include "text/codepage.h"

namespace vt {

namespace {

// Turns bytes into upper-case hex pairs for failure messages: bytes 0x81 0x30 give "8130".
std::string Hex(std::string_view bytes) {
  std::string hex;
  for (const unsigned char byte : bytes) hex += "0123456789ABCDEF"[byte >> 4], hex += "0123456789ABCDEF"[byte & 15];
  return hex;
}

// Covers every lead byte from 0x80 to 0xFF with every possible second byte, valid or not, so
// invalid pairs are compared too.
TEST(CodePageAgainstIconv, EveryTwoByteSequenceDecodesAlike) {
  for (int first = 0x80; first <= 0xFF; ++first)
    for (int second = 0; second <= 0xFF; ++second) {
      const std::string bytes = {static_cast<char>(first), static_cast<char>(second)};
      ASSERT_EQ(ToUtf16(bytes), iconv_reference::ToUtf16(bytes)) << Hex(bytes);
    }
}

// Walks the whole four-byte range: lead and third bytes 0x81 to 0xFE, second and fourth bytes the
// digits 0x30 to 0x39. That is 126 × 10 × 126 × 10 = 1,587,600 sequences.
TEST(CodePageAgainstIconv, EveryFourByteSequenceDecodesAlike) {
  for (int first = 0x81; first <= 0xFE; ++first)
    for (int second = 0x30; second <= 0x39; ++second)
      for (int third = 0x81; third <= 0xFE; ++third)
        for (int fourth = 0x30; fourth <= 0x39; ++fourth) {
          const std::string bytes = {static_cast<char>(first), static_cast<char>(second), static_cast<char>(third),
                                     static_cast<char>(fourth)};
          ASSERT_EQ(ToUtf16(bytes), iconv_reference::ToUtf16(bytes)) << Hex(bytes);
        }
}

TEST(CodePageAgainstIconv, EveryCharacterAndLoneSurrogateEncodesAlike) {
  // Below 0x10000 a code point is one unit, lone surrogates D800 to DFFF included. Above that it
  // becomes a pair: 0x1F600 minus 0x10000 is 0xF600, giving 0xD800|0x3D = 0xD83D and 0xDC00|0x200
  // = 0xDE00.
  for (char32_t character = 0; character <= 0x10FFFF; ++character) {
    const char16_t pair[] = {static_cast<char16_t>(0xD800 | (character - 0x10000) >> 10),
                             static_cast<char16_t>(0xDC00 | ((character - 0x10000) & 0x3FF))};
    const char16_t single = static_cast<char16_t>(character);  // surrogates included, alone
    const std::u16string_view unicode =
        character < 0x10000 ? std::u16string_view(&single, 1) : std::u16string_view(pair, 2);
    ASSERT_EQ(FromUtf16(unicode), iconv_reference::FromUtf16(unicode))
        << std::hex << static_cast<std::uint32_t>(character);
  }
}

// Each round draws 0 to 15 bytes from the pool and checks both the decoding and the re-encoding of
// what was decoded. The fixed seed makes any failing input the same on every run.
TEST(CodePageAgainstIconv, MixedTextsWithInvalidBytesAndCutSequencesAgree) {
  // Bytes drawn so that valid, invalid and cut-off sequences meet often.
  const unsigned char pool[] = {0x00, 0x30, 0x39, 0x41, 0x7F, 0x80, 0x81, 0x84, 0x90, 0xA1,
                                0xD6, 0xE3, 0xFE, 0xFF, 0x40, 0x35, 0x31, 0x8F, 0xA4, 0x0D};
  std::mt19937 random(23);
  for (int round = 0; round < 50000; ++round) {
    std::string bytes(random() % 16, '\0');
    for (char& byte : bytes) byte = static_cast<char>(pool[random() % std::size(pool)]);
    const std::u16string unicode = ToUtf16(bytes);
    ASSERT_EQ(unicode, iconv_reference::ToUtf16(bytes)) << Hex(bytes);
    ASSERT_EQ(FromUtf16(unicode), iconv_reference::FromUtf16(unicode)) << Hex(bytes);
  }
}

}  // namespace

}  // namespace vt
