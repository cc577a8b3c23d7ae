#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "stats/chart_model.h"

namespace vt {

// The chart as a top-down 32-bit DIB section, drawn with GDI.
class ChartBitmap {
 public:
  // Drawn by the chart's layout in the font, scaled by the screen's dots per inch; Handle()
  // is null when the system could not make the bitmap.
  ChartBitmap(const ChartModel& model, HFONT font, int dpi);
  ~ChartBitmap();
  ChartBitmap(const ChartBitmap&) = delete;
  ChartBitmap& operator=(const ChartBitmap&) = delete;

  HBITMAP Handle() const { return bitmap_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Width() * Height() pixels, 0x00RRGGBB, row after row from the top.
  const std::uint32_t* Pixels() const { return pixels_; }

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0, height_ = 0;
  std::uint32_t* pixels_ = nullptr;
};

}  // namespace vt
