/*
 * Puts a ChartBitmap on the clipboard as CF_DIB, built by writing its top-down rows in reverse
 * order behind a bitmap header. When PNG bytes are given, they also go on under the registered PNG
 * format. Each format is copied into its own movable global block.
 */
#include "win32/clipboard_picture.h"

#include <cstring>

namespace vt {

namespace {

// A movable global copy of the bytes, as the clipboard takes them; null when none was made.
HGLOBAL GlobalCopy(const void* first, std::size_t firstSize, const void* second, std::size_t secondSize) {
  // The header and the rows share one block, since CF_DIB takes the header followed by the pixels.
  HGLOBAL copy = ::GlobalAlloc(GMEM_MOVEABLE, firstSize + secondSize);
  if (!copy) return nullptr;
  auto* locked = static_cast<char*>(::GlobalLock(copy));
  if (!locked) {
    ::GlobalFree(copy);
    return nullptr;
  }
  std::memcpy(locked, first, firstSize);
  if (secondSize > 0) std::memcpy(locked + firstSize, second, secondSize);
  ::GlobalUnlock(copy);
  return copy;
}

void Put(UINT format, HGLOBAL data) {
  // On success the clipboard owns the block; otherwise it is freed here.
  if (data && !::SetClipboardData(format, data)) ::GlobalFree(data);
}

}  // namespace

void WriteClipboardPicture(HWND owner, const ChartBitmap& picture, const std::string& png) {
  // A picture with no pixels leaves the clipboard untouched.
  if (!picture.Pixels() || !::OpenClipboard(owner)) return;
  ::EmptyClipboard();
  // A device-independent bitmap on the clipboard is bottom-up.
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.Width();
  header.biHeight = picture.Height();
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const std::size_t rowBytes = static_cast<std::size_t>(picture.Width()) * 4;
  std::string rows(rowBytes * static_cast<std::size_t>(picture.Height()), '\0');
  // Row y from the top goes to row Height - 1 - y, so with 3 rows, row 0 becomes the last.
  for (int y = 0; y < picture.Height(); ++y)
    std::memcpy(&rows[static_cast<std::size_t>(picture.Height() - 1 - y) * rowBytes],
                picture.Pixels() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.Width()), rowBytes);
  Put(CF_DIB, GlobalCopy(&header, sizeof header, rows.data(), rows.size()));
  // With empty PNG bytes only the DIB is put.
  if (!png.empty()) Put(::RegisterClipboardFormatW(L"PNG"), GlobalCopy(png.data(), png.size(), nullptr, 0));
  ::CloseClipboard();
}

}  // namespace vt
