#pragma once
// The system's services the handlers use, beyond the window's controls.

#include "platform/information_box.h"
#include "platform/text_collation.h"

// The user's locale's order (pinyin order under zh-CN), case-sensitive, the empty text first.
class Win32Collation : public TextCollation {
 public:
  int Compare(const Text& a, const Text& b) const override;
};

// The system's message box: one OK button, no icon, no owner, task-modal.
class Win32InformationBox : public InformationBox {
 public:
  void Show(const Text& text, const Text& title) override;
  bool AskToRetry(const Text& text, const Text& title) override;
};
