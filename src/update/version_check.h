#pragma once

#include "platform/control_operations.h"
#include "platform/https_fetch.h"
#include "platform/information_box.h"

namespace vt {

// The program's own version.
const Text& ProgramVersion();

// The version between "版本【" and "】" of the version file's text (up to its first NUL).
Text PublishedVersion(const std::string& versionFile);

// First-activation handler: unless the published version is the program's own, tells the
// user "联系楼主" and destroys the window, which ends the program.
void PublishedVersionCheck(ControlOperations& window, const HttpsFetchOptions& versionFile,
                           InformationBox& informationBox);

}  // namespace vt
