#pragma once

#include "text/codepage.h"

namespace vt {

// A literal of the tests, written in UTF-8, as the program's code page.
inline Text G(const char* utf8) { return FromUtf8(utf8); }

}  // namespace vt
