/*
 * Puts a text into an edit box, either at once or, when it is long, in pieces appended at the end
 * during timed slices, each next slice asked for through the scheduling callback. While a fill
 * runs, box_ is set and the box is read-only. Appends to that same box join pending_, so pending_
 * always holds the whole text and filled_ counts how much of it the box already has. Finish makes
 * the box editable again, empties its undo buffer and puts the caret at the start, or at the end
 * when something was appended during the fill.
 */
#include "win32/edit_filling.h"

#include <algorithm>

#include "platform/time_slice.h"

namespace {

// What the box takes in well under a frame; a longer text goes in a slice at a time.
constexpr std::size_t kTextAtOnce = 64 * 1024;
constexpr std::size_t kFillPiece = 64 * 1024;
constexpr auto kFillSlice = std::chrono::milliseconds(15);

void InsertAtEnd(HWND box, const wchar_t* text) {
  const int end = ::GetWindowTextLengthW(box);
  ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  ::SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

}  // namespace

// A new Set drops any fill still running, even one into another box, without making that box
// editable again.
void EditFilling::Set(HWND box, const std::wstring& text) {
  box_ = nullptr;
  pending_.clear();
  filled_ = 0;
  caretToEnd_ = false;
  if (text.size() <= kTextAtOnce) {
    ::SetWindowTextW(box, text.c_str());
    return;
  }
  ::SetWindowTextW(box, L"");
  ::SendMessageW(box, EM_SETREADONLY, TRUE, 0);
  box_ = box;
  pending_ = text;
  scheduleSlice_();
}

void EditFilling::Append(HWND box, const std::wstring& text) {
  if (IsFilling() && box == box_) {
    pending_ += text;
    caretToEnd_ = true;
    return;
  }
  InsertAtEnd(box, text.c_str());
  ::SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

void EditFilling::FillSlice() {
  if (!IsFilling()) return;
  // The box was destroyed: the fill stops here and Finish is not run.
  if (!::IsWindow(box_)) {
    box_ = nullptr;
    return;
  }
  const TimeSlice slice(kFillSlice);
  do {
    std::size_t length = std::min(kFillPiece, pending_.size() - filled_);
    // Surrogate pairs and CR LF pairs stay whole.
    const wchar_t last = pending_[filled_ + length - 1];
    // Example: a piece whose last character is a high surrogate or CR takes one more character, so
    // the pair is never split between two EM_REPLACESEL calls; at the very end of the text nothing
    // more is taken.
    if (filled_ + length < pending_.size() && ((last >= 0xD800 && last <= 0xDBFF) || last == L'\r')) ++length;
    const std::wstring piece = pending_.substr(filled_, length);
    InsertAtEnd(box_, piece.c_str());
    filled_ += length;
  } while (filled_ < pending_.size() && !slice.Over());
  if (filled_ < pending_.size()) {
    scheduleSlice_();
    return;
  }
  Finish();
}

void EditFilling::Finish() {
  HWND box = box_;
  // Cleared before any message is sent, so IsFilling is false while the box handles them.
  box_ = nullptr;
  pending_.clear();
  filled_ = 0;
  ::SendMessageW(box, EM_SETREADONLY, FALSE, 0);
  ::SendMessageW(box, EM_EMPTYUNDOBUFFER, 0, 0);
  if (caretToEnd_) {
    const int end = ::GetWindowTextLengthW(box);
    ::SendMessageW(box, EM_SETSEL, static_cast<WPARAM>(end), end);
  } else {
    ::SendMessageW(box, EM_SETSEL, 0, 0);
  }
  ::SendMessageW(box, EM_SCROLLCARET, 0, 0);
  caretToEnd_ = false;
}
