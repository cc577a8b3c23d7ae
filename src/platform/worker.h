#pragma once

#include <functional>

namespace vt {

// Runs the routine on a thread of its own, not waited for: one that has finished an earlier
// routine, or a new one. Yields whether the routine was given a thread; when it was not,
// the work does not happen.
bool StartWorker(std::function<void()> routine);

// How many started workers have not yet returned (for an orderly end and for tests).
int RunningWorkerCount();

}  // namespace vt
