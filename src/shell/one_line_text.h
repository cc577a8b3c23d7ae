#pragma once
// A one-line edit box never holds a line break: of a text set, pasted, typed or dropped into
// it, only what comes before its first break stays. Both windows keep to this one rule.

#include <algorithm>
#include <string_view>

namespace vt {

inline constexpr std::u16string_view kLineBreaks = u"\r\n";

constexpr std::u16string_view FirstLineOf(std::u16string_view text) {
  return text.substr(0, std::min(text.size(), text.find_first_of(kLineBreaks)));
}

}  // namespace vt
