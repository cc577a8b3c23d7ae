#include "text/codepage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "text/utf8.h"

namespace vt {

namespace {

struct Gb18030Run {
  std::uint32_t index;  // the linear number of the run's first four-byte code
  char32_t first;       // the character of that code
  std::uint32_t length;
};

#include "text/gb18030_tables.inc"

constexpr char16_t kEscapeBase = 0xDC00;
constexpr std::uint32_t kSupplementaryFirstLinear = (0x90 - 0x81) * 12600;  // 0x90308130
constexpr std::uint32_t kFourByteFlag = 0x8000'0000;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit < 0xDC00; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit < 0xE000; }

char16_t* PutCharacter(char16_t* out, char32_t character) {
  if (character < 0x10000) {
    *out++ = static_cast<char16_t>(character);
    return out;
  }
  character -= 0x10000;
  *out++ = static_cast<char16_t>(0xD800 | character >> 10);
  *out++ = static_cast<char16_t>(0xDC00 | (character & 0x3FF));
  return out;
}

// The character of a four-byte code by its linear number from 0x81308130; 0 when none.
char32_t FourByteCharacter(std::uint32_t linear) {
  if (linear >= kSupplementaryFirstLinear) {
    const std::uint32_t offset = linear - kSupplementaryFirstLinear;
    return offset <= 0x10FFFF - 0x10000 ? 0x10000 + offset : 0;
  }
  const auto* run = std::upper_bound(std::begin(kGb18030FourByteRuns), std::end(kGb18030FourByteRuns), linear,
                                     [](std::uint32_t at, const Gb18030Run& r) { return at < r.index; });
  if (run == std::begin(kGb18030FourByteRuns)) return 0;
  --run;
  return linear - run->index < run->length ? run->first + (linear - run->index) : 0;
}

std::uint16_t TwoByteCode(std::uint32_t index) {
  const std::uint32_t trail = index % 190;
  return static_cast<std::uint16_t>((0x81 + index / 190) << 8 | (trail < 63 ? 0x40 + trail : 0x41 + trail));
}

struct EncodingTables {
  // Every character of the Basic Multilingual Plane: its two bytes (lead << 8 | trail), or
  // kFourByteFlag with the linear number of its four-byte code; 0 for none.
  std::array<std::uint32_t, 0x10000> bmp{};
  // The few characters beyond the plane that have a two-byte code.
  std::vector<std::pair<char32_t, std::uint16_t>> supplementaryTwoByte;
};

const EncodingTables& Encoding() {
  static const auto tables = [] {
    auto built = std::make_unique<EncodingTables>();
    for (std::uint32_t index = 0; index < std::size(kGb18030TwoByte); ++index) {
      const char32_t character = kGb18030TwoByte[index];
      if (character < 0x10000)
        built->bmp[character] = TwoByteCode(index);
      else
        built->supplementaryTwoByte.emplace_back(character, TwoByteCode(index));
    }
    for (const Gb18030Run& run : kGb18030FourByteRuns)
      for (std::uint32_t k = 0; k < run.length; ++k) built->bmp[run.first + k] = kFourByteFlag | (run.index + k);
    return built;
  }();
  return *tables;
}

char* PutTwoBytes(char* out, std::uint32_t code) {
  *out++ = static_cast<char>(code >> 8);
  *out++ = static_cast<char>(code & 0xFF);
  return out;
}

char* PutFourBytes(char* out, std::uint32_t linear) {
  *out++ = static_cast<char>(0x81 + linear / 12600);
  *out++ = static_cast<char>(0x30 + linear / 1260 % 10);
  *out++ = static_cast<char>(0x81 + linear / 10 % 126);
  *out++ = static_cast<char>(0x30 + linear % 10);
  return out;
}

bool InRange(unsigned byte, unsigned low, unsigned high) { return byte >= low && byte <= high; }

}  // namespace

namespace {

// Calls emit with each character of the text, or the escape of a byte that begins none.
template <class Emit>
void DecodeEach(std::string_view text, Emit emit) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    const unsigned lead = bytes[i];
    if (lead < 0x80) {
      emit(static_cast<char32_t>(lead));
      ++i;
      continue;
    }
    if (InRange(lead, 0x81, 0xFE) && i + 1 < size) {
      const unsigned second = bytes[i + 1];
      if (InRange(second, 0x40, 0xFE) && second != 0x7F) {
        emit(kGb18030TwoByte[(lead - 0x81) * 190 + second - (second < 0x7F ? 0x40 : 0x41)]);
        i += 2;
        continue;
      }
      if (InRange(second, 0x30, 0x39) && i + 3 < size && InRange(bytes[i + 2], 0x81, 0xFE) &&
          InRange(bytes[i + 3], 0x30, 0x39)) {
        const std::uint32_t linear =
            (((lead - 0x81) * 10 + (second - 0x30)) * 126 + (bytes[i + 2] - 0x81)) * 10 + (bytes[i + 3] - 0x30);
        if (const char32_t character = FourByteCharacter(linear)) {
          emit(character);
          i += 4;
          continue;
        }
      }
    }
    // An invalid or cut-off sequence: its first byte travels as an escape; the rest is read anew.
    emit(static_cast<char32_t>(kEscapeBase | lead));
    ++i;
  }
}

// Above this many bytes a text is counted before it is decoded, so that its UTF-16 string is
// held at its size: allowed one unit a byte, a stored list would hold a third more for good.
constexpr std::size_t kCountedAbove = 1024 * 1024;

}  // namespace

std::u16string ToUtf16(std::string_view text) {
  // No sequence gives more UTF-16 units than it has bytes.
  std::size_t units = text.size();
  if (text.size() > kCountedAbove) {
    units = 0;
    DecodeEach(text, [&](char32_t character) { units += character < 0x10000 ? 1 : 2; });
  }
  std::u16string unicode(units, u'\0');
  char16_t* out = unicode.data();
  DecodeEach(text, [&](char32_t character) { out = PutCharacter(out, character); });
  unicode.resize(static_cast<std::size_t>(out - unicode.data()));
  return unicode;
}

Text FromUtf16(std::u16string_view unicode) {
  const EncodingTables& tables = Encoding();
  // Two bytes a unit is the common case; the buffer grows when four-byte codes need more.
  Text text(unicode.size() * 2 + 4, '\0');
  char* out = text.data();
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    if (static_cast<std::size_t>(text.data() + text.size() - out) < 4) {
      const std::size_t written = static_cast<std::size_t>(out - text.data());
      text.resize(text.size() + (unicode.size() - i) * 2 + 4);
      out = text.data() + written;
    }
    const char32_t unit = unicode[i];
    if (unit < 0x80) {
      *out++ = static_cast<char>(unit);
    } else if (IsHighSurrogate(unit) && i + 1 < unicode.size() && IsLowSurrogate(unicode[i + 1])) {
      const char32_t character = 0x10000 + ((unit - 0xD800) << 10) + (unicode[++i] - 0xDC00);
      const auto twoByte = std::find_if(tables.supplementaryTwoByte.begin(), tables.supplementaryTwoByte.end(),
                                        [&](const auto& entry) { return entry.first == character; });
      out = twoByte != tables.supplementaryTwoByte.end()
                ? PutTwoBytes(out, twoByte->second)
                : PutFourBytes(out, kSupplementaryFirstLinear + (character - 0x10000));
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // An escaped byte goes back as that byte; any other lone surrogate (never a character)
      // becomes "?".
      *out++ = unit >= 0xDC80 && unit <= 0xDCFF ? static_cast<char>(unit & 0xFF) : '?';
    } else if (const std::uint32_t code = tables.bmp[unit]; code & kFourByteFlag) {
      out = PutFourBytes(out, code & ~kFourByteFlag);
    } else if (code != 0) {
      out = PutTwoBytes(out, code);
    } else {
      *out++ = '?';  // the few private-use characters that have no code
    }
  }
  text.resize(static_cast<std::size_t>(out - text.data()));
  return text;
}

Text FromUtf8(std::string_view utf8) { return FromUtf16(Utf8ToUnicode(utf8)); }

std::string ToUtf8(std::string_view text) { return UnicodeToUtf8(ToUtf16(text), false); }

}  // namespace vt
