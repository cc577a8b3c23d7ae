#pragma once
// The will-be-destroyed handler: the visitor text, and any settings write that failed
// during the run, are saved; what cannot be saved is told, and the user chooses to try again
// or to end without it.

#include <filesystem>
#include <functional>

#include "platform/control_operations.h"
#include "store/settings_writes.h"
#include "store/visitor_text.h"

namespace vt {

// Shows the message and yields true for 重试, false for 取消.
using AskToRetry = std::function<bool(const Text& message, const Text& title)>;

// After a 500 ms wait that keeps the window answering (pending work from workers lands in
// the box meanwhile), the box's text replaces the visitor file and the kept settings writes
// are tried again; a file another program holds is waited for a few seconds.
void SaveVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory,
                     VisitorTextState& visitorText, SettingsWrites& settings, const AskToRetry& askToRetry);

// The message of a save that failed: each file that could not be saved, with its path and
// the reason in plain words, and what the two buttons do.
struct UnsavedFile {
  Text what;  // "访客文本" or "设置"
  std::filesystem::path file;
  FileFault fault;
};
Text UnsavedMessage(const std::vector<UnsavedFile>& unsaved);

}  // namespace vt
