#pragma once
// What the user is told about a file that could not be written: its path and the reason, in
// plain words.

#include <filesystem>

#include "platform/plain_file.h"
#include "text/text.h"

namespace vt {

Text FileFaultReason(FileFault fault);
Text PathText(const std::filesystem::path& file);

}  // namespace vt
