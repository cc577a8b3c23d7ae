#pragma once
// How the visitor box's UTF-16 text sits in its Scintilla document, whose code page is UTF-8.
// A well-formed character is its UTF-8. A stand-in for a byte that is no character
// (U+DC80..U+DCFF, as the code page's codec makes them) is that byte itself: Scintilla keeps
// it, shows it as a blob with its value and counts it as one UTF-16 unit, as reading it back
// here does, so positions in the document and offsets in the UTF-16 text agree. Any other lone
// surrogate becomes '?', as it does when the text is saved in the code page.

#include <cstddef>
#include <string>
#include <string_view>

namespace vt {

std::string BoxBytes(std::u16string_view text);
// The length of BoxBytes(text), without making them.
std::size_t BoxByteCount(std::u16string_view text);
std::u16string BoxUnicode(std::string_view bytes);

// The length of the character at the start of the document's bytes as Scintilla reads it:
// a well-formed UTF-8 character (no overlong forms, no surrogates, nothing past U+10FFFF), or
// 0 for a byte that is none; and how many UTF-16 units it reads back as.
std::size_t BoxCharacterLength(std::string_view bytes);
inline std::size_t BoxCharacterUnits(std::size_t length) { return length == 4 ? 2 : 1; }

}  // namespace vt
