#pragma once
// Another program may hold one of our files for a while (a virus scanner, a sync client, a
// spreadsheet). Where the program can wait without the window stopping to answer (the
// loader on its worker, the close while it takes the window's events), it tries again for a
// few seconds before it gives up.

#include <chrono>
#include <functional>

#include "platform/plain_file.h"

namespace vt {

inline constexpr auto kHeldFilePatience = std::chrono::seconds(5);
inline constexpr auto kHeldFilePause = std::chrono::milliseconds(200);

// Runs the attempt until it finds the file not held or the patience runs out, with wait
// between attempts; yields the last attempt's fault.
FileFault RetryWhileHeld(const std::function<FileFault()>& attempt, const std::function<void()>& wait);

// The wait of a worker: a plain sleep of one pause.
void SleepAPause();

}  // namespace vt
