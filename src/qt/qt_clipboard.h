#pragma once

#include <memory>

#include "platform/clipboard.h"
#include "shell/window_handover.h"

namespace vt {

// The clipboard of the toolkit, read and written on the window's thread.
class QtClipboard : public Clipboard {
 public:
  explicit QtClipboard(std::shared_ptr<WindowHandover> thread) : thread_(std::move(thread)) {}
  Text ReadText() override;
  void WriteText(const Text& text) override;

 private:
  std::shared_ptr<WindowHandover> thread_;
};

}  // namespace vt
