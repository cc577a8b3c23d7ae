#pragma once
// UTF-8 to and from UTF-16, losing nothing: bytes that are not UTF-8 travel as the code
// page's escapes (U+DC80..U+DCFF) and can go back as the same bytes; a lone surrogate can
// keep its three bytes, as the working form of a UTF-16 file needs.

#include <string>
#include <string_view>

namespace vt {

// The length of the UTF-8 sequence at the start of bytes, 0 where none begins there; its
// character in code. Three bytes that encode a surrogate count.
std::size_t Utf8SequenceLength(std::string_view bytes, char32_t& code);

std::u16string Utf8ToUnicode(std::string_view utf8);

// One character appended in each form.
void AppendUtf8(std::string& utf8, char32_t code);
void AppendUtf16(std::u16string& unicode, char32_t code);

// escapeBytes: an escaped byte goes back as that byte (a text that came from UTF-8);
// otherwise every lone surrogate keeps its three bytes.
std::string UnicodeToUtf8(std::u16string_view unicode, bool escapeBytes);

}  // namespace vt
