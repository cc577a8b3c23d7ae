#pragma once

#include "text/text.h"

namespace vt {

// The platform's message box (named apart from the macro MessageBox of <windows.h>): one OK
// button, no icon, no owner, blocking the program's windows until the user dismisses it.
class InformationBox {
 public:
  virtual ~InformationBox() = default;
  virtual void Show(const Text& text, const Text& title) = 0;
  // The same kind of box with the buttons 重试 (the default, taken by Enter) and 取消; true
  // when the user chose 重试.
  virtual bool AskToRetry(const Text& text, const Text& title) = 0;
};

}  // namespace vt
