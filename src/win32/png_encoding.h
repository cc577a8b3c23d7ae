#pragma once

#include <string>

#include "win32/chart_bitmap.h"

namespace vt {

// The picture as PNG bytes, by the system's image encoder (WIC); empty when it failed.
std::string EncodePng(const ChartBitmap& picture);

}  // namespace vt
