#pragma once

#include <windows.h>

#include <string>

#include "win32/chart_bitmap.h"

namespace vt {

// Replaces the clipboard's content by the picture, as a device-independent bitmap, which
// chat programs and spreadsheets take, and also as PNG for the programs that prefer it.
void WriteClipboardPicture(HWND owner, const ChartBitmap& picture, const std::string& png);

}  // namespace vt
