#pragma once

#include "platform/clipboard.h"
#include "win32/main_window.h"

namespace vt {

// The system clipboard as Unicode text, read and written on the window's thread.
class Win32Clipboard : public Clipboard {
 public:
  explicit Win32Clipboard(Win32MainWindow& window) : window_(window) {}
  Text ReadText() override;
  void WriteText(const Text& text) override;

 private:
  Win32MainWindow& window_;
};

}  // namespace vt
