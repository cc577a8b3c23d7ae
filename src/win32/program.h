#pragma once

#include "shell/shell.h"

namespace vt {

// The whole program over the Win32 window, from the check for another copy to the end of
// the message loop; yields the exit code.
int RunProgram(const ApplicationSettings& settings);

}  // namespace vt
