/*
 * Renders a chart model into a top-down 32-bit DIB section. A memory device context holding the
 * given font measures text for LayOutChart. The background, title, bar labels, bars and values are
 * then drawn at the laid-out places. The bitmap and its pixel memory belong to the ChartBitmap and
 * are freed by its destructor.
 */
#include "win32/chart_bitmap.h"

#include "shell/chart_layout.h"
#include "win32/win32_text.h"

namespace vt {

namespace {

COLORREF Colour(const ChartColour& colour) { return RGB(colour.red, colour.green, colour.blue); }
// ChartRect holds a width and height, RECT the right and bottom edges.
RECT Rect(const ChartRect& rect) { return {rect.left, rect.top, rect.left + rect.width, rect.top + rect.height}; }

void DrawText(HDC context, const Text& text, const ChartRect& place, UINT alignment) {
  // One line, vertically centred in its place and cut with an ellipsis when too wide; DT_NOPREFIX
  // shows an ampersand as it is.
  std::wstring wide = ToWide(text);
  RECT area = Rect(place);
  ::DrawTextW(context, wide.c_str(), static_cast<int>(wide.size()), &area,
              alignment | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace

ChartBitmap::ChartBitmap(const ChartModel& model, HFONT font, int dpi) {
  HDC context = ::CreateCompatibleDC(nullptr);
  // Without a context nothing is made: Handle() stays null and the size stays 0.
  if (!context) return;
  const HGDIOBJ oldFont = ::SelectObject(context, font);
  TEXTMETRICW metrics{};
  ::GetTextMetricsW(context, &metrics);
  auto width = [context](const Text& text) {
    const std::wstring wide = ToWide(text);
    SIZE size{};
    ::GetTextExtentPoint32W(context, wide.c_str(), static_cast<int>(wide.size()), &size);
    return static_cast<int>(size.cx);
  };
  // The layout scales by dpi / 96, so 144 DPI gives 1.5; text widths are measured in the selected
  // font.
  const ChartLayout layout = LayOutChart(model, {width, metrics.tmHeight}, dpi / 96.0);

  BITMAPINFO format{};
  format.bmiHeader.biSize = sizeof format.bmiHeader;
  format.bmiHeader.biWidth = layout.width;
  format.bmiHeader.biHeight = -layout.height;  // negative: top-down
  format.bmiHeader.biPlanes = 1;
  format.bmiHeader.biBitCount = 32;
  format.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  bitmap_ = ::CreateDIBSection(context, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
  // When the section fails, width and height stay 0 and pixels_ stays null.
  if (bitmap_) {
    width_ = layout.width;
    height_ = layout.height;
    pixels_ = static_cast<std::uint32_t*>(bits);
    // The old bitmap and font are selected back before DeleteDC, so the section and the caller's
    // font outlive the context.
    const HGDIOBJ oldBitmap = ::SelectObject(context, bitmap_);
    RECT all{0, 0, width_, height_};
    HBRUSH background = ::CreateSolidBrush(Colour(kChartBackground));
    HBRUSH bars = ::CreateSolidBrush(Colour(kChartBarColour));
    ::FillRect(context, &all, background);
    ::SetBkMode(context, TRANSPARENT);
    ::SetTextColor(context, Colour(kChartTitleColour));
    DrawText(context, model.title, layout.title, DT_LEFT);
    ::SetTextColor(context, Colour(kChartBarColour));
    // GDI may batch drawing; the GdiFlush after the loop makes it reach pixels_ before anyone
    // reads them.
    for (std::size_t i = 0; i < layout.bars.size(); ++i) {
      const ChartBarPlace& place = layout.bars[i];
      // Layout place i is paired with model.bars[i].
      DrawText(context, model.bars[i].label, place.label, DT_RIGHT);
      const RECT bar = Rect(place.bar);
      ::FillRect(context, &bar, bars);
      DrawText(context, model.bars[i].value, place.value, DT_LEFT);
    }
    ::GdiFlush();
    ::DeleteObject(background);
    ::DeleteObject(bars);
    ::SelectObject(context, oldBitmap);
  }
  ::SelectObject(context, oldFont);
  ::DeleteDC(context);
}

ChartBitmap::~ChartBitmap() {
  // Deleting the section also frees the memory that pixels_ points into.
  if (bitmap_) ::DeleteObject(bitmap_);
}

}  // namespace vt
