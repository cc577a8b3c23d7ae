#include "update/version_check.h"

#include "text/codepage.h"
#include "update/text_between.h"

namespace vt {

const Text& ProgramVersion() {
  static const Text version = "V20191028";
  return version;
}

Text PublishedVersion(const std::string& versionFile) {
  static const Text start = FromUtf8("版本【");
  static const Text end = FromUtf8("】");
  const Text text = versionFile.substr(0, TextLength(versionFile));
  return TextBetween(text, start, end);
}

void PublishedVersionCheck(ControlOperations& window, const HttpsFetchOptions& versionFile,
                           InformationBox& informationBox) {
  if (PublishedVersion(HttpsFetch(versionFile)) == ProgramVersion()) return;
  // The program is being ended meanwhile: its window closes the usual way, nothing to tell.
  if (versionFile.abandoned && versionFile.abandoned()) return;
  informationBox.Show(FromUtf8("联系楼主"), FromUtf8("信息："));
  window.Destroy();
}

}  // namespace vt
