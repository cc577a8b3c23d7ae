#pragma once
// The text of the large edit box, kept from one run to the next in "实时访客.ini".

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>

#include "platform/control_operations.h"
#include "platform/plain_file.h"
#include "text/file_form.h"

namespace vt {

// What the loader found of the stored file, for the save at the close.
class VisitorTextState {
 public:
  // Whether the stored visitor text has been put into the box yet: until it has, a shutdown
  // must not write the still-empty box over it.
  bool Loaded() const { return loaded_; }
  void SetLoaded(const FileForm& form, FileFault unread);
  // The file's encoding and line break, which the save keeps.
  FileForm Form() const;
  // Why a file that is there could not be read (FileFault::None when it was read or is
  // missing): such a file holds a text the user has not seen, which must not be lost.
  FileFault Unread() const;
  // The file is gone or has been put aside: the next save writes a new one.
  void Forget();

 private:
  std::atomic<bool> loaded_{false};
  mutable std::mutex mutex_;
  FileForm form_;
  FileFault unread_ = FileFault::None;
};

struct StoredVisitorText {
  std::u16string text;
  FileForm form;
};

// The file's text as the program reads it: in the file's own encoding (the code page, or
// UTF-8 or UTF-16 with a mark, saved by another editor), without the section and key lines
// and the final line break that the save wrapped round it. A NUL or U+001A that another
// program wrote into the file stands as its stand-in, as in a paste, so that nothing after
// it is lost.
StoredVisitorText VisitorTextOfFile(std::string_view content);

// Step 4 of the loader: the stored text into the box. A missing file, or one that cannot be
// opened for writing, loads as the empty text; one held by another program is waited for a
// few seconds first. A text that memory cannot hold leaves the box empty and the file
// unread (FileFault::TooLarge). Yields what the user must be told; empty when nothing.
Text LoadVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory, VisitorTextState& state);

// Click handler of "清空": the file goes at once, the box is emptied.
void ClearVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory, VisitorTextState& state);

// One attempt of the close's save: the box's text replaces the file atomically, in the
// file's own form. Nothing is written when the text is not yet loaded, or when the stored
// file could not be read and the user has given no text of his own; a stored file that
// could not be read is put aside, as "实时访客-未读取-YYYYMMDD-HHMMSS.ini" beside it (made
// unique with "-2", "-3", ...), before a new text replaces it.
// Yields FileFault::None also when the write failed but the file already holds the text.
FileFault WriteVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory,
                           VisitorTextState& state);

}  // namespace vt
