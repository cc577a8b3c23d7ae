/*
 * Repeats an attempt while it reports the file as held, for up to kHeldFilePatience, waiting in
 * the caller's chosen way between tries.
 */
#include "store/held_file_patience.h"

#include <thread>

namespace vt {

FileFault RetryWhileHeld(const std::function<FileFault()>& attempt, const std::function<void()>& wait) {
  const auto deadline = std::chrono::steady_clock::now() + kHeldFilePatience;
  for (;;) {
    const FileFault fault = attempt();
    // Because the deadline is checked after each attempt, at least one attempt always runs.
    if (fault != FileFault::Held || std::chrono::steady_clock::now() >= deadline) return fault;
    wait();
  }
}

void SleepAPause() { std::this_thread::sleep_for(kHeldFilePause); }

}  // namespace vt
