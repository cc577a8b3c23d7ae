/*
 * Turns a FileFault into a reason the user can read, and a path into Text, for the unsaved-files
 * message.
 */
#include "store/file_fault_words.h"

#include "text/codepage.h"

namespace vt {

Text FileFaultReason(FileFault fault) {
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
    case FileFault::TooLarge:
      return FromUtf8("文件太大，内存放不下。");
    // None and Other leave the switch and get the generic write-error reason below it.
    case FileFault::None:
    case FileFault::Other:
      break;
  }
  return FromUtf8("写入文件时出错。");
}

Text PathText(const std::filesystem::path& file) {
  // u8string yields char8_t units, and their bytes are copied unchanged into a std::string for
  // FromUtf8.
  const std::u8string path = file.u8string();
  return FromUtf8(std::string(path.begin(), path.end()));
}

}  // namespace vt
