#pragma once
// The system's services the handlers use, beyond the window's controls.

#include "platform/information_box.h"
#include "platform/save_dialog.h"
#include "platform/text_collation.h"

namespace vt {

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

// The system's common save dialog, owned by the active window; it asks before replacing a
// file and adds the extension when the user leaves it out.
class Win32SaveDialog : public SaveDialog {
 public:
  std::optional<std::filesystem::path> AskWhereToSave(const SaveRequest& request) override;
};

}  // namespace vt
