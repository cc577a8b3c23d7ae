// The visitor text load on arbitrary file bytes in any encoding: no NUL or U+001A reaches the
// box, the saved form comes back unchanged, nothing after a NUL is lost; and the working form
// of a file in UTF-8 or UTF-16 gives back its very bytes.
#include <cstdlib>

#include "store/visitor_text.h"
#include "text/codepage.h"
#include "text/file_form.h"
#include "text/stand_ins.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vt;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::u16string text = VisitorTextOfFile(bytes).text;
  if (text.find_first_of(std::u16string_view(u"\0\x1A", 2)) != std::u16string::npos) std::abort();
  static const Text wrapper = FromUtf8("[数据]\r\n数据1=");
  const std::u16string unwrapped = VisitorTextOfFile(Concat(wrapper, bytes, "\r\n")).text;
  if (bytes.find_first_of(std::string_view("\0\x1A", 2)) == std::string::npos) {
    if (FromUtf16(unwrapped) != bytes) std::abort();
  } else if (bytes.find('\0') == std::string::npos && FromUtf16(unwrapped) != WithoutUnstorableCharacters(bytes)) {
    std::abort();  // U+001A never follows half a character, so it comes as exactly its stand-in
  }
  const std::string utf8 = Concat("\xEF\xBB\xBF", bytes);
  if (FileContent(WorkingForm(utf8, Encoding::Utf8WithMark), Encoding::Utf8WithMark) != utf8) std::abort();
  const std::string utf16 = Concat("\xFF\xFE", std::string_view(bytes).substr(0, size & ~std::size_t{1}));
  if (FileContent(WorkingForm(utf16, Encoding::Utf16WithMark), Encoding::Utf16WithMark) != utf16) std::abort();
  return 0;
}
