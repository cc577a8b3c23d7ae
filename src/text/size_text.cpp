/*
 * Formats a byte count as megabytes rounded to the nearest tenth, at least 0.1: 104,858 bytes give
 * "0.1 MB".
 */
#include "text/size_text.h"

#include <algorithm>

namespace vt {

Text MegabytesText(std::uintmax_t bytes) {
  const std::uintmax_t tenths = std::max<std::uintmax_t>(1, (bytes + 52'429) / 104'858);
  return Concat(IntegerToText(static_cast<std::int64_t>(tenths / 10)), ".",
                IntegerToText(static_cast<std::int64_t>(tenths % 10)), " MB");
}

}  // namespace vt
