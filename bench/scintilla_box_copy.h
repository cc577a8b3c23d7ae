#pragma once
// The program's UTF-16 copy of a Scintilla box's text, kept current by the box's
// modification notifications, so that a fetch matches it without reading the box.

#include <Scintilla.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scintilla_box_bytes.h"

class ScintillaBoxCopy {
 public:
  using Send = std::function<std::intptr_t(unsigned, std::uintptr_t, std::intptr_t)>;
  // Where the document and the copy agree, about every 64 KiB of the document: an edit's
  // UTF-16 offset is counted from the nearest one before it. Scintilla's own UTF-16 line
  // index would cost the window's thread a scan of the whole text at every new text.
  struct Checkpoint {
    std::intptr_t position;
    std::size_t unit;
  };
  using Checkpoints = std::vector<Checkpoint>;

  explicit ScintillaBoxCopy(Send send) : send_(std::move(send)) {}

  // Made on a worker with the document's bytes.
  static Checkpoints CheckpointsOf(std::string_view bytes) {
    Checkpoints checkpoints{{0, 0}};
    AddCheckpoints(checkpoints, bytes, {0, 0});
    return checkpoints;
  }

  // The program puts a document it built (off the window's thread) with a text it already
  // holds in UTF-16 into the box; the box keeps the only reference.
  void ReplaceDocument(std::intptr_t document, std::u16string text, Checkpoints checkpoints) {
    send_(SCI_SETDOCPOINTER, 0, document);
    send_(SCI_RELEASEDOCUMENT, 0, document);
    text_ = std::move(text);
    checkpoints_ = std::move(checkpoints);
  }

  void Modified(int type, std::intptr_t position, std::intptr_t length, const char* text) {
    if (type & SC_MOD_BEFOREDELETE) {
      deleteFrom_ = Utf16Offset(position);
      deleteUnits_ = static_cast<std::size_t>(send_(SCI_COUNTCODEUNITS, position, position + length));
    } else if (type & SC_MOD_DELETETEXT) {
      text_.erase(deleteFrom_, deleteUnits_);
      std::erase_if(checkpoints_,
                    [&](const Checkpoint& c) { return c.position > position && c.position < position + length; });
      Shift(position, -length, -static_cast<std::ptrdiff_t>(deleteUnits_));
    } else if (type & SC_MOD_INSERTTEXT) {
      const std::u16string inserted = box_bytes::ToUtf16({text, static_cast<std::size_t>(length)});
      const std::size_t unit = Utf16Offset(position);
      text_.insert(unit, inserted);
      Shift(position, length, static_cast<std::ptrdiff_t>(inserted.size()));
      // Checkpoints inside a long insertion, so that the next one is not counted from far.
      Checkpoints within;
      AddCheckpoints(within, {text, static_cast<std::size_t>(length)}, {position, unit});
      const auto at = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), position,
                                       [](std::intptr_t p, const Checkpoint& c) { return p < c.position; });
      checkpoints_.insert(at, within.begin(), within.end());
    }
  }

  const std::u16string& Text() const { return text_; }

 private:
  std::size_t Utf16Offset(std::intptr_t position) const {
    const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), position,
                                        [](std::intptr_t p, const Checkpoint& c) { return p < c.position; });
    const Checkpoint& before = *std::prev(after);
    return before.unit + static_cast<std::size_t>(send_(SCI_COUNTCODEUNITS, before.position, position));
  }

  // Appends a checkpoint about every 64 KiB of `bytes`, which begin at `start`, and none at
  // their end.
  static void AddCheckpoints(Checkpoints& checkpoints, std::string_view bytes, Checkpoint start) {
    constexpr std::size_t kSpacing = 64 * 1024;
    std::size_t unit = start.unit;
    for (std::size_t i = 0, next = kSpacing; i < bytes.size();) {
      const std::size_t length = box_bytes::ValidCharacterLength(bytes.substr(i));
      unit += length == 4 ? 2 : 1;
      i += length == 0 ? 1 : length;
      if (i >= next && i < bytes.size()) {
        checkpoints.push_back({start.position + static_cast<std::intptr_t>(i), unit});
        next = i + kSpacing;
      }
    }
  }

  // Moves the checkpoints after an edit at `position` by what it added (or took away).
  void Shift(std::intptr_t position, std::intptr_t bytes, std::ptrdiff_t units) {
    for (Checkpoint& c : checkpoints_) {
      if (c.position <= position) continue;
      c.position += bytes;
      c.unit = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(c.unit) + units);
    }
  }

  Send send_;
  std::u16string text_;
  Checkpoints checkpoints_{{0, 0}};
  std::size_t deleteFrom_ = 0;
  std::size_t deleteUnits_ = 0;
};
