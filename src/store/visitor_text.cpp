#include "store/visitor_text.h"

#include <chrono>
#include <ctime>

#include "platform/profile_file.h"
#include "store/held_file_patience.h"
#include "store/store_files.h"
#include "text/codepage.h"
#include "text/size_text.h"
#include "text/stand_ins.h"
#include "text/utf8.h"

namespace vt {

namespace {

const Text& Section() {
  static const Text section = FromUtf8("数据");
  return section;
}

const Text& Key() {
  static const Text key = FromUtf8("数据1");
  return key;
}

// In the code page, a byte of 0x80 or more directly before a NUL is half a character that
// was cut off: it goes, as the Windows program dropped it. Kept, it would join the stand-in's
// first byte into another character at the next save.
std::string WithoutHalvesBeforeNul(std::string_view working) {
  std::string whole;
  whole.reserve(working.size());
  for (std::size_t i = 0; i < working.size(); ++i)
    if (!(static_cast<unsigned char>(working[i]) >= 0x80 && i + 1 < working.size() && working[i + 1] == '\0'))
      whole.push_back(working[i]);
  return whole;
}

// The working form's text in UTF-16. Bytes that are no character come as the code page's
// escapes, and a lone surrogate that a UTF-16 file held becomes '?', as it does in the code page.
std::u16string UnicodeOfWorking(std::string_view working, Encoding encoding) {
  if (encoding == Encoding::CodePage)
    return working.find('\0') == std::string_view::npos ? ToUtf16(working) : ToUtf16(WithoutHalvesBeforeNul(working));
  std::u16string unicode = Utf8ToUnicode(working);
  for (std::size_t i = 0; i < unicode.size(); ++i) {
    const char16_t unit = unicode[i];
    const bool high = unit >= 0xD800 && unit < 0xDC00, low = unit >= 0xDC00 && unit < 0xE000;
    if (high && i + 1 < unicode.size() && unicode[i + 1] >= 0xDC00 && unicode[i + 1] < 0xE000)
      ++i;
    else if ((high || low) && !(unit >= 0xDC80 && unit <= 0xDCFF))
      unicode[i] = u'?';
  }
  return unicode;
}

// The text without the "[数据]" and "数据1=" lines the save put before it and the line break
// after it, whichever line break the file has.
std::string_view Unwrapped(std::string_view text, Encoding encoding) {
  const std::string section = Concat("[", WorkingText(Section(), encoding), "]");
  const std::string key = Concat(WorkingText(Key(), encoding), "=");
  if (!text.starts_with(section)) return text;
  std::string_view rest = text.substr(section.size());
  const std::size_t lineBreak = rest.starts_with("\r\n") ? 2 : rest.starts_with("\n") ? 1 : 0;
  if (lineBreak == 0 || !rest.substr(lineBreak).starts_with(key)) return text;
  rest.remove_prefix(lineBreak + key.size());
  if (rest.ends_with("\r\n"))
    rest.remove_suffix(2);
  else if (rest.ends_with("\n"))
    rest.remove_suffix(1);
  return rest;
}

// Whether the file as it stands already holds the text, so that nothing is lost when the
// text cannot be written.
bool FileHolds(const std::filesystem::path& file, const Text& text) {
  const auto content = ReadWholeFile(file);
  if (!content) return false;
  const StoredVisitorText stored = VisitorTextOfFile(*content);
  return stored.text == ToUtf16(WithLineBreaks(text, stored.form.lineBreak)) || stored.text == ToUtf16(text);
}

// What the user is told when the stored text is more than memory can hold.
Text TooLargeToLoad(std::uintmax_t fileSize) {
  return Concat(FromUtf8("实时访客.ini 太大（"), MegabytesText(fileSize),
                FromUtf8("），内存放不下，没有载入，框里是空的。这个文件原样保留，没有改动。\r\n\r\n"
                         "要重新开始，可以点“清空”删除它；要留着它，可以关闭本程序后把它移到别的文件夹。"
                         "若在框里放入新的文字，关闭时它会改名为“实时访客-未读取-日期时间.ini”留在原处。"));
}

// Where a stored file that could not be read is kept when a new text is saved.
std::filesystem::path UnreadFileName(const std::filesystem::path& runDirectory) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  char stamp[32] = "0";
  // Only the window's thread asks for the time, so the shared result of localtime is safe.
  if (const std::tm* local = std::localtime(&now)) std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", local);
  for (int number = 1;; ++number) {
    const std::string suffix = number == 1 ? "" : "-" + std::to_string(number);
    std::filesystem::path name = runDirectory / std::filesystem::path(u8"实时访客-未读取-");
    name += std::string(stamp) + suffix + ".ini";
    std::error_code unknown;
    if (!std::filesystem::exists(name, unknown)) return name;
  }
}

}  // namespace

void VisitorTextState::SetLoaded(const FileForm& form, FileFault unread) {
  {
    std::lock_guard lock(mutex_);
    form_ = form;
    unread_ = unread;
  }
  loaded_ = true;
}

FileForm VisitorTextState::Form() const {
  std::lock_guard lock(mutex_);
  return form_;
}

FileFault VisitorTextState::Unread() const {
  std::lock_guard lock(mutex_);
  return unread_;
}

void VisitorTextState::Forget() {
  std::lock_guard lock(mutex_);
  form_ = {};
  unread_ = FileFault::None;
}

StoredVisitorText VisitorTextOfFile(std::string_view content) {
  const FileForm form = FormOf(content);
  std::string storage;  // a stored text can be a hundred megabytes: no copy where none is needed
  const std::string_view working = WorkingView(content, form.encoding, storage);
  std::u16string text = UnicodeOfWorking(Unwrapped(working, form.encoding), form.encoding);
  ReplaceUnstorableCharacters(text);
  return {std::move(text), form};
}

Text LoadVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory, VisitorTextState& state) {
  // The file's bytes are let go once decoded, before the box takes the text: a year's list
  // is hundreds of megabytes, held as few times as can be.
  StoredVisitorText stored;
  FileFault fault = FileFault::None;
  std::uintmax_t fileSize = 0;
  bool read = false;
  try {
    std::optional<std::string> content;
    fault = RetryWhileHeld(
        [&] {
          FileFault why = FileFault::None;
          content = ReadWritableFile(VisitorTextFile(runDirectory), &why);
          return why;
        },
        SleepAPause);
    read = content.has_value();
    if (read) {
      fileSize = content->size();
      stored = VisitorTextOfFile(*content);
    }
  } catch (const std::bad_alloc&) {
    fault = FileFault::TooLarge;
  }
  if (fault != FileFault::TooLarge && window.SetEditTextUnicode(control::编辑框5, std::move(stored.text))) {
    state.SetLoaded(stored.form, read || fault == FileFault::Missing ? FileFault::None : fault);
    return {};
  }
  // No part of the text is shown as if it were the whole, and the file stays as it is.
  stored = {};
  state.SetLoaded(FileForm{}, FileFault::TooLarge);
  std::error_code unknown;
  if (fileSize == 0) fileSize = std::filesystem::file_size(VisitorTextFile(runDirectory), unknown);
  return TooLargeToLoad(unknown ? 0 : fileSize);
}

void ClearVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory, VisitorTextState& state) {
  const FileResult deleted = DeleteFileIfWritable(VisitorTextFile(runDirectory));
  // The user has chosen to drop the stored text, read or not; a file that stays (read-only,
  // or held beyond the moment waited for) stays under the rules it was loaded with.
  if (deleted || deleted.fault == FileFault::Missing) state.Forget();
  window.SetEditText(control::编辑框5, Text());
}

FileFault WriteVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory,
                           VisitorTextState& state) {
  if (!state.Loaded()) return FileFault::None;
  Text text = window.EditText(control::编辑框5);
  // A long text is copied only when it holds something to stand in for.
  if (HoldsUnstorableCharacters(text)) text = WithoutUnstorableCharacters(text);
  const std::filesystem::path file = VisitorTextFile(runDirectory);
  const FileFault unread = state.Unread();
  // The stored text the user never saw stays as it is, unless he gives one of his own.
  if (unread != FileFault::None && text.empty()) return FileFault::None;
  // A file that could not be read is kept under another name; a read-only one, or a folder
  // in its place, is left where it is, and the write below fails and is told.
  if (unread == FileFault::Held || unread == FileFault::Other || unread == FileFault::TooLarge) {
    const FileResult putAside = RenameFile(file, UnreadFileName(runDirectory));
    if (!putAside && putAside.fault != FileFault::Missing) return putAside.fault;
    state.Forget();
  }
  const FileResult written = WriteFreshProfileFile(file, Section(), Key(), text, state.Form());
  if (written || FileHolds(file, text)) return FileFault::None;
  return written.fault;
}

}  // namespace vt
