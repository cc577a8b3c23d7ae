#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Puts a long text into the multi-line edit box a slice of time at a time, so that the
// window keeps answering; the box takes no edit meanwhile and its text reads back whole all
// along. A short text goes in at once.
class EditFilling {
 public:
  // Called to have FillSlice run once the window next takes its messages.
  explicit EditFilling(std::function<void()> scheduleSlice) : scheduleSlice_(std::move(scheduleSlice)) {}

  void Set(HWND box, const std::wstring& text);
  void Append(HWND box, const std::wstring& text);
  bool IsFilling() const { return box_ != nullptr; }
  // The whole text the box is being filled with.
  const std::wstring& Text() const { return pending_; }
  void FillSlice();

 private:
  void Finish();

  std::function<void()> scheduleSlice_;
  HWND box_ = nullptr;
  std::wstring pending_;
  std::size_t filled_ = 0;
  bool caretToEnd_ = false;
};
