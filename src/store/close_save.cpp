#include "store/close_save.h"

#include "store/held_file_patience.h"
#include "store/pumping_delay.h"
#include "store/store_files.h"
#include "text/codepage.h"

namespace {

Text ReasonOf(FileFault fault) {
  switch (fault) {
    case FileFault::Held:
      return FromUtf8("文件正被其他程序占用（例如杀毒软件、同步网盘或表格软件）。");
    case FileFault::ReadOnly:
      return FromUtf8("文件是只读的，或没有权限写入它所在的文件夹。");
    case FileFault::NoRoom:
      return FromUtf8("磁盘空间已满。");
    case FileFault::NotAFile:
      return FromUtf8("这个位置上是一个文件夹，不是文件。");
    case FileFault::Missing:
      return FromUtf8("文件所在的文件夹已不存在。");
    case FileFault::None:
    case FileFault::Other:
      break;
  }
  return FromUtf8("写入文件时出错。");
}

Text PathText(const std::filesystem::path& file) {
  const std::u8string path = file.u8string();
  return FromUtf8(std::string(path.begin(), path.end()));
}

}  // namespace

Text UnsavedMessage(const std::vector<UnsavedFile>& unsaved) {
  Text message = FromUtf8("以下内容未能保存：\n");
  for (const UnsavedFile& file : unsaved)
    message += Concat("\n", file.what, FromUtf8("："), PathText(file.file), "\n", FromUtf8("原因："),
                      ReasonOf(file.fault), "\n");
  message += FromUtf8("\n点“重试”再保存一次；点“取消”不保存，直接退出。");
  return message;
}

void SaveVisitorText(WindowControls& window, const std::filesystem::path& runDirectory, VisitorTextState& visitorText,
                     SettingsWrites& settings, const AskToRetry& askToRetry) {
  PumpingDelay(window, 500);
  const auto pause = [&window] { PumpingDelay(window, static_cast<std::int32_t>(kHeldFilePause.count())); };
  for (;;) {
    std::vector<UnsavedFile> unsaved;
    const FileFault visitorFault =
        RetryWhileHeld([&] { return WriteVisitorText(window, runDirectory, visitorText); }, pause);
    if (visitorFault != FileFault::None)
      unsaved.push_back({FromUtf8("访客文本"), VisitorTextFile(runDirectory), visitorFault});
    const FileFault settingsFault = RetryWhileHeld([&] { return settings.Retry().fault; }, pause);
    if (settingsFault != FileFault::None) unsaved.push_back({FromUtf8("设置"), settings.File(), settingsFault});
    if (unsaved.empty() || !askToRetry(UnsavedMessage(unsaved), FromUtf8("信息："))) return;
  }
}
