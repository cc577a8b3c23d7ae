#pragma once

#include "text/text.h"

// The platform's message box (named apart from the macro MessageBox of <windows.h>): one OK
// button, no icon, no owner, blocking the program's windows until the user dismisses it.
class InformationBox {
 public:
  virtual ~InformationBox() = default;
  virtual void Show(const Text& text, const Text& title) = 0;
};
