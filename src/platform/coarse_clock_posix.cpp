/*
 * Reads the coarse monotonic clock and turns its seconds and nanoseconds into whole milliseconds.
 */
#include "platform/coarse_clock.h"

#include <time.h>

namespace vt {

CoarseClock::time_point CoarseClock::now() noexcept {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
  return time_point(duration(static_cast<rep>(now.tv_sec) * 1000 + now.tv_nsec / 1000000));
}

}  // namespace vt
