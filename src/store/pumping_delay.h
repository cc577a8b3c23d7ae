#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/control_operations.h"

namespace vt {

// Waits while the window's events go on being processed. The unit gives the milliseconds
// per unit of the duration: 0 milliseconds, 1 seconds, 2 minutes, 3 hours, any other value
// that many milliseconds. With neither duration nor unit the wait does not end in practice;
// an omitted duration with a unit ends at once.
// The clock the wait reads and sleeps on: the steady clock, or a test's own.
struct DelayClock {
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;
  std::function<TimePoint()> now;
  std::function<void(Duration)> sleep;
};
const DelayClock& SteadyDelayClock();

bool PumpingDelay(ControlOperations& window, std::optional<std::int32_t> duration = std::nullopt,
                  std::optional<std::int64_t> unit = std::nullopt, const DelayClock& clock = SteadyDelayClock());

// The wait in units of 100 nanoseconds, negative meaning relative to now, saturated where
// the arithmetic would overflow.
std::int64_t PumpingDelayDueTime(std::optional<std::int32_t> duration, std::optional<std::int64_t> unit);

}  // namespace vt
