#include <gtest/gtest.h>

#include "store/visitor_text.h"
#include "text/codepage.h"

namespace vt {

namespace {

// NUL and U+001A, which another program may have written into the file, come as their
// stand-ins, and nothing after them is lost.
TEST(VisitorTextOfFile, KeepsWhatFollowsANulOrEndOfFileByteAndUnwrapsTheSavedForm) {
  // The wrapper is built through FromUtf8, so it is compared in the program's own code page, as
  // the files hold it.
  const Text wrapper = FromUtf8("[数据]\r\n数据1=");
  const Text nul = FromUtf8("␀"), endOfFile = FromUtf8("␚");
  const struct {
    const char* what;
    std::string content;
    Text text;
  } cases[] = {
      {"plain text", "a\r\nb", "a\r\nb"},
      {"NUL", std::string("ab\0cd", 5), Concat("ab", nul, "cd")},
      {"0x1A",
       "ab\x1A"
       "cd",
       Concat("ab", endOfFile, "cd")},
      {"half a character before NUL goes", std::string("ab\xB0\0cd\0", 7), Concat("ab", nul, "cd", nul)},
      {"a lead byte before 0x1A stays", "ab\xB0\x1A", Concat("ab\xB0", endOfFile)},
      {"the saved form", Concat(wrapper, "line1\r\nline2\r\n"), "line1\r\nline2"},
      {"the saved form of the empty text", Concat(wrapper, "\r\n"), ""},
      {"wrapped twice by the Windows program: unwrapped once", Concat(wrapper, wrapper, "t\r\n\r\n"),
       Concat(wrapper, "t\r\n")},
      {"a similar beginning is kept", Concat(FromUtf8("[数据]\r\n数据2="), "x\r\n"),
       Concat(FromUtf8("[数据]\r\n数据2="), "x\r\n")},
      {"empty", "", ""},
  };
  // Each case is decoded twice, once for the text and once for the form. Every code-page input
  // here must yield the default FileForm.
  for (const auto& c : cases) {
    // The UTF-16 result goes back through FromUtf16 so it can be compared as a Text literal.
    EXPECT_EQ(FromUtf16(VisitorTextOfFile(c.content).text), c.text) << c.what;
    EXPECT_EQ(VisitorTextOfFile(c.content).form, FileForm{}) << c.what;
  }
}

// Files another editor saved: their own encoding and line break are read, the wrapper goes,
// and a NUL or U+001A comes as its stand-in in any encoding.
TEST(VisitorTextOfFile, ReadsTheFilesOfOtherEditors) {
  const std::string utf8Mark = "\xEF\xBB\xBF";
  // Builds UTF-16 file bytes by hand: the FF FE mark, then each unit low byte first, whatever the
  // host's byte order.
  const auto utf16 = [](const std::u16string& text) {
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) bytes += {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
    return bytes;
  };
  // A file with no line break at all, like the NUL and U+001A cases, is expected to report "\r\n".
  const struct {
    const char* what;
    std::string content;
    const char* text;
    FileForm form;
  } cases[] = {
      {"UTF-8 with a mark, CR LF",
       utf8Mark + "[数据]\r\n数据1=一\r\n二\r\n",
       "一\r\n二",
       {Encoding::Utf8WithMark, "\r\n"}},
      {"UTF-8 with a mark, LF", utf8Mark + "[数据]\n数据1=一\n二\n", "一\n二", {Encoding::Utf8WithMark, "\n"}},
      {"UTF-8 without a mark, LF", "[数据]\n数据1=访客\n", "访客", {Encoding::Utf8, "\n"}},
      {"the code page with LF", Concat(FromUtf8("[数据]\n数据1=访客"), "\n"), "访客", {Encoding::CodePage, "\n"}},
      {"UTF-16 with a mark",
       utf16(u"[数据]\r\n数据1=访客\U0001F600\r\n"),
       "访客\U0001F600",
       {Encoding::Utf16WithMark, "\r\n"}},
      {"UTF-16 with a NUL", utf16(std::u16string(u"甲乙\0丙", 4)), "甲乙␀丙", {Encoding::Utf16WithMark, "\r\n"}},
      {"UTF-8 with U+001A", utf8Mark + "甲\x1A乙", "甲␚乙", {Encoding::Utf8WithMark, "\r\n"}},
  };
  for (const auto& c : cases) {
    const StoredVisitorText stored = VisitorTextOfFile(c.content);
    EXPECT_EQ(FromUtf16(stored.text), FromUtf8(c.text)) << c.what;
    EXPECT_EQ(stored.form, c.form) << c.what;
  }
}

}  // namespace

}  // namespace vt
