#pragma once
// The program's UTF-16 copy of a Scintilla box's text, kept current by the box's
// modification notifications, so that a fetch matches it without reading the box. Offsets
// come from Scintilla's UTF-16 line index, which counts as box_bytes reads back.

#include <Scintilla.h>

#include <cstdint>
#include <functional>
#include <string>

#include "scintilla_box_bytes.h"

class ScintillaBoxCopy {
 public:
  using Send = std::function<std::intptr_t(unsigned, std::uintptr_t, std::intptr_t)>;
  explicit ScintillaBoxCopy(Send send) : send_(std::move(send)) {}

  // The program puts a document it built (off the window's thread) with a text it already
  // holds in UTF-16 into the box; the box keeps the only reference.
  void ReplaceDocument(std::intptr_t document, std::u16string text) {
    send_(SCI_SETDOCPOINTER, 0, document);
    send_(SCI_RELEASEDOCUMENT, 0, document);
    send_(SCI_ALLOCATELINECHARACTERINDEX, SC_LINECHARACTERINDEX_UTF16, 0);
    text_ = std::move(text);
  }

  void Modified(int type, std::intptr_t position, std::intptr_t length, const char* text) {
    if (type & SC_MOD_BEFOREDELETE) {
      deleteFrom_ = Utf16Offset(position);
      deleteUnits_ = static_cast<std::size_t>(send_(SCI_COUNTCODEUNITS, position, position + length));
    } else if (type & SC_MOD_DELETETEXT) {
      text_.erase(deleteFrom_, deleteUnits_);
    } else if (type & SC_MOD_INSERTTEXT) {
      text_.insert(Utf16Offset(position), box_bytes::ToUtf16({text, static_cast<std::size_t>(length)}));
    }
  }

  const std::u16string& Text() const { return text_; }

 private:
  std::size_t Utf16Offset(std::intptr_t position) const {
    const auto line = send_(SCI_LINEFROMPOSITION, position, 0);
    const auto lineStart = send_(SCI_POSITIONFROMLINE, line, 0);
    return static_cast<std::size_t>(send_(SCI_INDEXPOSITIONFROMLINE, line, SC_LINECHARACTERINDEX_UTF16) +
                                    send_(SCI_COUNTCODEUNITS, lineStart, position));
  }

  Send send_;
  std::u16string text_;
  std::size_t deleteFrom_ = 0;
  std::size_t deleteUnits_ = 0;
};
