#pragma once
// A size as the user is told it.

#include <cstdint>

#include "text/text.h"

namespace vt {

// In megabytes with one decimal, "260.3 MB"; a size under a tenth of one as "0.1 MB".
Text MegabytesText(std::uintmax_t bytes);

}  // namespace vt
