#pragma once

#include <windows.h>

#include <chrono>
#include <memory>
#include <optional>

#include "shell/visitor_box.h"

namespace vt {

// The visitor box on the Win32 window: a Scintilla window with the box's logic over it. The
// main window passes on the box's notifications and the messages below.
class Win32VisitorBox : private ScintillaControl {
 public:
  // nullptr when the system could not make it.
  static std::unique_ptr<Win32VisitorBox> Create(HWND parent, RECT place, const LOGFONTW& font, int dpi);
  ~Win32VisitorBox() override;

  HWND Handle() const { return window_; }
  VisitorBox& Box() { return *box_; }

  // What the box makes of a message sent to its window before Scintilla sees it: nullopt
  // when Scintilla is to handle it as usual.
  std::optional<LRESULT> TakeMessage(UINT message, WPARAM wParam, LPARAM lParam);
  // Scintilla's notification to the parent.
  void Notified(const NMHDR& header);

 private:
  explicit Win32VisitorBox(HWND window);
  std::intptr_t Send(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) override;
  void ScheduleStep() override;
  std::u16string ClipboardText() override;
  void SetClipboardText(std::u16string_view text) override;
  void Tell(const vt::Text& text) override;
  void ShowMenu(LPARAM screenPoint);
  void TypeCharacter(char16_t unit);

  HWND window_;
  using Direct = std::intptr_t (*)(std::intptr_t, unsigned, std::uintptr_t, std::intptr_t);
  Direct direct_ = nullptr;
  std::intptr_t directPointer_ = 0;
  std::unique_ptr<VisitorBox> box_;
  char16_t highSurrogate_ = 0;                     // of a character that comes in two messages
  std::chrono::steady_clock::time_point yielded_;  // when the window last had its turn
};

}  // namespace vt
