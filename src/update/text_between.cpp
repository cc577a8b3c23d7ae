/*
 * Finds the text between two markers with two FindText calls, after each marker's #引号 becomes a
 * double quote; the end search starts right after the start marker.
 */
#include "update/text_between.h"

#include "text/codepage.h"

namespace vt {

Text TextBetween(const Text& source, const Text& startMarker, const Text& endMarker, std::int32_t startPosition,
                 bool ignoreCase) {
  static const Text quoteMarker = FromUtf8("#引号");
  const Text start = ReplaceText(startMarker, quoteMarker, "\"");
  const Text end = ReplaceText(endMarker, quoteMarker, "\"");
  const int found = FindText(source, start, startPosition, ignoreCase);
  if (found < 0) return {};
  const int after = found + static_cast<int>(start.size());
  const int endFound = FindText(source, end, after, ignoreCase);
  if (endFound < 0) return {};
  // Example: source a[b]c with markers [ and ]: found 2, after 3, endFound 4, so one byte from
  // index 2, b.
  return source.substr(static_cast<std::size_t>(after - 1), static_cast<std::size_t>(endFound - after));
}

}  // namespace vt
