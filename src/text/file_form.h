#pragma once
// How a text file that another editor may have saved is encoded, and its line break. The
// program writes its own files in the code page with CR LF; a file saved as UTF-8 (with or
// without a byte-order mark) or as UTF-16 LE with a mark is read and written back in its own
// encoding and line break, so that a file never mixes two of them.
//
// Such a file is handled through its "working form": a byte string in which the ASCII
// characters stand as themselves, so that line breaks, brackets and equals signs are found by
// byte. It is the file's own bytes for the code page and UTF-8, and UTF-8 for UTF-16 (a lone
// surrogate in three bytes, so that nothing is lost).

#include <string>
#include <string_view>

#include "text/text.h"

namespace vt {

enum class Encoding { CodePage, Utf8, Utf8WithMark, Utf16WithMark };

struct FileForm {
  Encoding encoding = Encoding::CodePage;
  std::string_view lineBreak = "\r\n";
  bool operator==(const FileForm&) const = default;
};

// The form of a file's content: a byte-order mark names the encoding; without one, a file
// that is valid UTF-8 and holds a character beyond ASCII is UTF-8 (a file in the code page
// with a Chinese section name never is); anything else is the code page. The line break is
// the file's first one (CR LF where it has none).
FileForm FormOf(std::string_view content);

// A file's content in its working form, without its mark; and back.
std::string WorkingForm(std::string_view content, Encoding encoding);
// The same without a copy where the working form is the content itself: a view into the
// content, or into storage for UTF-16.
std::string_view WorkingView(std::string_view content, Encoding encoding, std::string& storage);
std::string FileContent(std::string_view working, Encoding encoding);

// A text of the working form in the code page, and back. For the code page both are the
// text itself; bytes that are not valid UTF-8 travel as the code page's escapes.
Text CodePageText(std::string_view working, Encoding encoding);
std::string WorkingText(std::string_view text, Encoding encoding);

// Every CR LF of the text made the line break; a lone CR or LF stays as it is.
std::string WithLineBreaks(std::string_view text, std::string_view lineBreak);

}  // namespace vt
