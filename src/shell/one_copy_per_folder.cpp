/*
 * Shows one information box telling the user the program is still closing.
 */
#include "shell/one_copy_per_folder.h"

#include "text/codepage.h"

namespace vt {

void TellStillClosing(InformationBox& informationBox) {
  informationBox.Show(FromUtf8("程序正在关闭，请稍后再打开。"), FromUtf8("信息："));
}

}  // namespace vt
