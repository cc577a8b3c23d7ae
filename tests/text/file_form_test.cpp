/*
 * Checks how a file's encoding and line break are told from its bytes, and that a file survives
 * the trip into its working form and back byte for byte. It also checks that code-page texts
 * convert to and from each working encoding, and that only CR LF pairs are rewritten to a chosen
 * line break.
 */
#include <gtest/gtest.h>

#include "text/codepage.h"
#include "text/file_form.h"

namespace vt {

namespace {

// In these cases, text valid as UTF-8 but not plain ASCII counts as UTF-8. Invalid UTF-8 counts as
// the code page, and the first line break found is reported.
TEST(FileForm, TellsTheEncodingAndLineBreakOfAFile) {
  const struct {
    const char* what;
    std::string content;
    FileForm form;
  } cases[] = {
      {"the program's own", FromUtf8("[备注]\r\n备注1=甲\r\n"), {Encoding::CodePage, "\r\n"}},
      {"only ASCII", "[x]\na=1\n", {Encoding::CodePage, "\n"}},
      {"UTF-8 without a mark", "[备注]\n备注1=甲\n", {Encoding::Utf8, "\n"}},
      {"UTF-8 with a mark", "\xEF\xBB\xBF[x]\r\n", {Encoding::Utf8WithMark, "\r\n"}},
      {"UTF-16 with a mark", std::string("\xFF\xFE[\0x\0]\0\n\0", 10), {Encoding::Utf16WithMark, "\n"}},
      {"invalid UTF-8 is the code page", "\xC3\x28 a\r", {Encoding::CodePage, "\r"}},
      {"an encoded surrogate is no UTF-8", "\xED\xA0\x80", {Encoding::CodePage, "\r\n"}},
  };
  for (const auto& c : cases) EXPECT_EQ(FormOf(c.content), c.form) << c.what;
}

// What a file holds comes back as the same bytes, in every encoding: lone surrogates of a
// UTF-16 file and invalid bytes of a UTF-8 one included.
TEST(FileForm, AFileComesBackByteForByteThroughItsWorkingForm) {
  const struct {
    Encoding encoding;
    std::string content;
  } cases[] = {
      {Encoding::Utf16WithMark, std::string("\xFF\xFE\x00\xD8=\0\x00\xDC", 8)},
      {Encoding::Utf8WithMark, "\xEF\xBB\xBF\xFF\xC3\x28=\xE7\x94\xB2"},
      {Encoding::CodePage, "\x80\xFF=\xB1\xB8"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FileContent(WorkingForm(c.content, c.encoding), c.encoding), c.content) << static_cast<int>(c.encoding);
}

TEST(FileForm, TextsGoBetweenTheCodePageAndTheWorkingForm) {
  const Text text = FromUtf8("访客\u00A0甲\U0001F600");
  for (Encoding encoding : {Encoding::CodePage, Encoding::Utf8, Encoding::Utf16WithMark})
    EXPECT_EQ(CodePageText(WorkingText(text, encoding), encoding), text) << static_cast<int>(encoding);
  EXPECT_EQ(WorkingText(text, Encoding::Utf8), "访客\u00A0甲\U0001F600");
  // Only the CR LF pair is replaced. The lone CR and the lone LF stay, giving "a\nb\rc\nd".
  EXPECT_EQ(WithLineBreaks("a\r\nb\rc\nd", "\n"), "a\nb\rc\nd");
}

}  // namespace

}  // namespace vt
