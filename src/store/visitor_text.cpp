#include "store/visitor_text.h"

#include <chrono>
#include <ctime>

#include "platform/profile_file.h"
#include "store/held_file_patience.h"
#include "store/store_files.h"
#include "text/codepage.h"
#include "text/stand_ins.h"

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

// The bytes before the first NUL or U+001A of the working form; the code page's rule also
// drops a lead byte cut off by the NUL.
std::string_view BeforeTheEnd(std::string_view working, Encoding encoding) {
  std::size_t end = working.find_first_of(std::string_view("\0\x1A", 2));
  if (end == std::string_view::npos) return working;
  if (encoding == Encoding::CodePage && end > 0 && working[end] == '\0' &&
      static_cast<unsigned char>(working[end - 1]) >= 0x80)
    --end;
  return working.substr(0, end);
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
  return stored.text == WithLineBreaks(text, stored.form.lineBreak) || stored.text == text;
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
  return {CodePageText(Unwrapped(BeforeTheEnd(working, form.encoding), form.encoding), form.encoding), form};
}

void LoadVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory, VisitorTextState& state) {
  std::optional<std::string> content;
  const FileFault fault = RetryWhileHeld(
      [&] {
        FileFault why = FileFault::None;
        content = ReadWritableFile(VisitorTextFile(runDirectory), &why);
        return why;
      },
      SleepAPause);
  StoredVisitorText stored = content ? VisitorTextOfFile(*content) : StoredVisitorText{};
  window.SetEditText(control::编辑框5, stored.text);
  state.SetLoaded(stored.form, content || fault == FileFault::Missing ? FileFault::None : fault);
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
  if (unread == FileFault::Held || unread == FileFault::Other) {
    const FileResult putAside = RenameFile(file, UnreadFileName(runDirectory));
    if (!putAside && putAside.fault != FileFault::Missing) return putAside.fault;
    state.Forget();
  }
  const FileResult written = WriteFreshProfileFile(file, Section(), Key(), text, state.Form());
  if (written || FileHolds(file, text)) return FileFault::None;
  return written.fault;
}

}  // namespace vt
