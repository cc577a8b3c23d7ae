#pragma once
// The program's UTF-16 copy of the visitor box's text, kept current by the box's
// modification notifications, so that a fetch matches it without reading the box and a
// text the program set is not converted back.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report_cells.h"

class BoxCopy {
 public:
  // The document's bytes [from, to), read in place.
  using ReadBytes = std::function<std::string_view(std::intptr_t from, std::intptr_t to)>;
  // A place where the document and the copy agree: an edit's UTF-16 offset is counted from
  // the nearest one before it, so no edit counts from far.
  struct Checkpoint {
    std::intptr_t position;
    std::size_t unit;
  };
  using Checkpoints = std::vector<Checkpoint>;

  explicit BoxCopy(ReadBytes readBytes);

  // A checkpoint about every 64 KiB of a new document's bytes; made on any thread.
  static Checkpoints CheckpointsOf(std::string_view bytes);

  // The box took a new document holding the text.
  void Replace(std::u16string text, Checkpoints checkpoints);
  // Scintilla's modification notifications: what it is about to delete, what it deleted
  // and what it inserted; `length` is the document's length after the change.
  void BeforeDelete(std::intptr_t position, std::intptr_t length);
  void Deleted(std::intptr_t position, std::intptr_t length, std::intptr_t documentLength);
  void Inserted(std::intptr_t position, std::string_view bytes, std::intptr_t documentLength);

  // The text now; a later change does not change what was given out.
  SharedUnicode Text() const { return text_; }
  // The UTF-16 offset of a position of the document; none inside a character.
  std::optional<std::size_t> Offset(std::intptr_t position) const;

 private:
  std::u16string& Writable();
  // Moves the checkpoints after an edit at the position by what it added or took away.
  void Shift(std::intptr_t position, std::intptr_t bytes, std::ptrdiff_t units);
  // Reads the whole document again: Scintilla lets the caret inside a few characters it
  // counts as single bytes (noncharacters such as U+FDD0), where an edit splits what the
  // copy holds as one.
  void ReadAgain(std::intptr_t documentLength);

  ReadBytes readBytes_;
  std::shared_ptr<std::u16string> text_;
  Checkpoints checkpoints_{{0, 0}};
  std::optional<std::size_t> deleteFrom_;
  std::optional<std::size_t> deleteUnits_;
};
