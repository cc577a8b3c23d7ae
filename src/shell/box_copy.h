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

namespace vt {

// A size with room to grow for what comes next: half again for a short text, as a string
// grows, but never more than 32 M more, so that a year's list is not held twice over in a
// 32-bit program.
inline std::size_t WithRoomToGrow(std::size_t needed) {
  constexpr std::size_t kLeast = std::size_t{1} << 16, kMost = std::size_t{1} << 25;
  return needed + (needed / 2 < kLeast ? kLeast : needed / 2 > kMost ? kMost : needed / 2);
}

class BoxCopy {
 public:
  // The document's bytes [from, to), read in place; those that exist when `to` lies past its end.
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

  // The same for bytes that follow a new document's earlier bytes, from the position and
  // the UTF-16 offset where they begin.
  static void AddCheckpoints(Checkpoints& checkpoints, std::string_view bytes, Checkpoint start);

  // Room for that many more UTF-16 units, so that an insertion of them allocates nothing;
  // throws std::bad_alloc when memory runs out.
  void Reserve(std::size_t units);

  // The box took a new document holding the text.
  void Replace(std::u16string text, Checkpoints checkpoints);
  // Scintilla's modification notifications: what it is about to delete, what it deleted
  // and what it inserted.
  void BeforeDelete(std::intptr_t position, std::intptr_t length);
  void Deleted(std::intptr_t position, std::intptr_t length);
  void Inserted(std::intptr_t position, std::string_view bytes);

  // The text now; a later change does not change what was given out.
  SharedUnicode Text() const { return text_; }
  // The UTF-16 offset of a position of the document; none inside a character.
  std::optional<std::size_t> Offset(std::intptr_t position) const;

  // UTF-16 units of bytes, and where the last character of them starts.
  struct Units {
    std::size_t count = 0;
    std::intptr_t lastStart = 0;
  };

 private:
  // The units of the document's bytes [from, to) followed by the bytes from `followedBy` on;
  // none when a character runs past `to`. Scintilla lets the caret inside a few characters
  // it counts as bytes (noncharacters such as U+FDD0), and an edit beside a byte that is no
  // character can make it part of a longer one: the copy then reads the document again.
  std::optional<Units> UnitsBetween(std::intptr_t from, std::intptr_t to, std::intptr_t followedBy) const;
  // How the copy reads the document up to a position followed by the bytes from
  // `followedBy` on: the UTF-16 offset there and where the character before it starts; none
  // when a character runs past the position.
  struct Reading {
    std::size_t unit;
    std::intptr_t lastStart;
  };
  std::optional<Reading> Read(std::intptr_t position, std::intptr_t followedBy) const;
  std::u16string& Writable();
  // Moves the checkpoints after an edit at the position by what it added or took away.
  void Shift(std::intptr_t position, std::intptr_t bytes, std::ptrdiff_t units);
  // Reads the whole document again, after an edit that split or joined what the copy
  // holds as characters.
  void ReadAgain();

  ReadBytes readBytes_;
  std::shared_ptr<std::u16string> text_;
  Checkpoints checkpoints_{{0, 0}};
  std::optional<std::size_t> deleteFrom_;  // none when the deletion splits a character
  std::size_t deleteUnits_ = 0;
};

}  // namespace vt
