/*
 * Converts between the program's Text and QString by way of UTF-16 units, the form both sides
 * share.
 */
#pragma once

#include <QString>

#include "text/codepage.h"

namespace vt {

// The same UTF-16 units in either form.
inline QString QStringOfUtf16(std::u16string_view unicode) {
  return QString(reinterpret_cast<const QChar*>(unicode.data()), static_cast<qsizetype>(unicode.size()));
}
// The view points into the string's own buffer and is valid only while that QString lives
// unchanged.
inline std::u16string_view Utf16Of(const QString& string) {
  return {reinterpret_cast<const char16_t*>(string.utf16()), static_cast<std::size_t>(string.size())};
}

inline QString ToQString(std::string_view text) { return QStringOfUtf16(ToUtf16(text)); }

inline Text FromQString(const QString& string) { return FromUtf16(Utf16Of(string)); }

}  // namespace vt
