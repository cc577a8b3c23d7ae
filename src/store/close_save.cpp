/*
 * Saves at close after a 500 ms wait that keeps dispatching window events. Each round writes the
 * visitor text and retries the kept settings writes, each under RetryWhileHeld with a pause that
 * also dispatches events. Failures are collected as UnsavedFile entries and shown through
 * askToRetry. The round repeats until nothing fails or the user declines.
 */
#include "store/close_save.h"

#include "store/file_fault_words.h"
#include "store/held_file_patience.h"
#include "store/pumping_delay.h"
#include "store/store_files.h"
#include "text/codepage.h"

namespace vt {

Text UnsavedMessage(const std::vector<UnsavedFile>& unsaved) {
  Text message = FromUtf8("以下内容未能保存：\n");
  for (const UnsavedFile& file : unsaved)
    message += Concat("\n", file.what, FromUtf8("："), PathText(file.file), "\n", FromUtf8("原因："),
                      FileFaultReason(file.fault), "\n");
  message += FromUtf8("\n点“重试”再保存一次；点“取消”不保存，直接退出。");
  return message;
}

void SaveVisitorText(ControlOperations& window, const std::filesystem::path& runDirectory,
                     VisitorTextState& visitorText, SettingsWrites& settings, const AskToRetry& askToRetry) {
  PumpingDelay(window, 500);
  // The pause pumps the window's events for kHeldFilePause instead of sleeping, so the window
  // keeps answering while a held file is waited for.
  const auto pause = [&window] { PumpingDelay(window, static_cast<std::int32_t>(kHeldFilePause.count())); };
  for (;;) {
    std::vector<UnsavedFile> unsaved;
    const FileFault visitorFault =
        RetryWhileHeld([&] { return WriteVisitorText(window, runDirectory, visitorText); }, pause);
    if (visitorFault != FileFault::None)
      unsaved.push_back({FromUtf8("访客文本"), VisitorTextFile(runDirectory), visitorFault});
    const FileFault settingsFault = RetryWhileHeld([&] { return settings.Retry().fault; }, pause);
    if (settingsFault != FileFault::None) unsaved.push_back({FromUtf8("设置"), settings.File(), settingsFault});
    // Each new round writes both files again, including one that succeeded in the previous round.
    if (unsaved.empty() || !askToRetry(UnsavedMessage(unsaved), FromUtf8("信息："))) return;
  }
}

}  // namespace vt
