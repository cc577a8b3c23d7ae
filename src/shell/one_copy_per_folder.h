#pragma once
// One running copy per run folder, whatever the window: two windows on the same two files
// would each write their own text over the other's. What a start finds, how long it waits
// for a copy that is closing, and what it tells the user when that copy outlasts the wait.

#include <chrono>

#include "platform/information_box.h"

namespace vt {

enum class StartInFolder {
  OnlyCopy,                 // no other copy, or the closing one has ended: this start runs
  RunningCopyShown,         // asked to come to the front; this start ends
  ClosingCopyOutlastedWait  // still saving after the wait; this start ends and says so
};

// The closing copy saves its text after a 0.5 s wait; a file held by another program (a
// virus scanner, a sync client) is retried for a few seconds more. A save that lasts longer
// waits on its user (重试 / 取消), and a second copy must not start beside it.
inline constexpr std::chrono::seconds kClosingCopyWait{30};

// The user started the program again and no window opens: said, so the start is not taken
// for lost.
void TellStillClosing(InformationBox& informationBox);

}  // namespace vt
