/*
 * Uses the milliseconds since the system started as the coarse clock's ticks.
 */
#include "platform/coarse_clock.h"

#include <windows.h>

namespace vt {

CoarseClock::time_point CoarseClock::now() noexcept { return time_point(duration(static_cast<rep>(GetTickCount64()))); }

}  // namespace vt
