#pragma once
// NUL and U+001A end the text that the visitor file is read back as, so a text that is kept
// in it never holds them: visible stand-ins take their places, the control pictures ␀
// (U+2400) and ␚ (U+241A), and everything after them survives a restart.

#include <string>
#include <string_view>

#include "text/text.h"

namespace vt {

// The character itself, or its stand-in.
char16_t StorableCharacter(char16_t unit);

// True when the text held a character that was replaced.
bool ReplaceUnstorableCharacters(std::u16string& text);

// The same for a text in the code page, whose multi-byte characters never hold these bytes.
bool HoldsUnstorableCharacters(std::string_view text);
Text WithoutUnstorableCharacters(std::string_view text);

}  // namespace vt
