/*
 * Converts a duration and unit into a due time in 100-ns units, negative meaning relative. It then
 * waits that long while dispatching the window's pending events, sleeping at most 2 ms between
 * dispatches. The clock is injectable.
 */
#include "store/pumping_delay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace vt {

std::int64_t PumpingDelayDueTime(std::optional<std::int32_t> duration, std::optional<std::int64_t> unit) {
  const std::int64_t unitValue = unit.value_or(0);
  double count = 0;
  double multiplier = 0;
  // With neither argument, the product is 18,000,000 × 18,000,000 ms, so the due time is -3.24e18,
  // still within int64. The wait is then capped below at 1e18 ns.
  if (!duration && unitValue == 0) {
    count = 18'000'000;
    multiplier = 18'000'000;
  } else {
    // An omitted duration with a unit gives a count of 0, so the due time is 0 and the wait ends
    // at once.
    count = duration.value_or(0);
    switch (unitValue) {
      case 0:
        multiplier = 1;
        break;
      case 1:
        multiplier = 1'000;
        break;
      case 2:
        multiplier = 60'000;
        break;
      case 3:
        multiplier = 3'600'000;
        break;
      default:
        // A negative unit makes the due time positive, which ends the wait at once.
        multiplier = static_cast<double>(unitValue);
        break;
    }
  }
  // Milliseconds times -10,000 give negative 100-ns ticks. For example, 500 ms becomes -5,000,000.
  const double due = std::trunc(count * multiplier * -10'000.0);
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  if (due <= static_cast<double>(kMin)) return kMin;
  if (due >= static_cast<double>(kMax)) return kMax;
  return static_cast<std::int64_t>(due);
}

const DelayClock& SteadyDelayClock() {
  static const DelayClock clock{[] { return std::chrono::steady_clock::now(); },
                                [](DelayClock::Duration span) { std::this_thread::sleep_for(span); }};
  return clock;
}

bool PumpingDelay(ControlOperations& window, std::optional<std::int32_t> duration, std::optional<std::int64_t> unit,
                  const DelayClock& clock) {
  using Clock = std::chrono::steady_clock;
  // A due time that is not in the future (zero, or a positive absolute time, which no caller
  // means) ends the wait at once; the longest wait is capped at some thirty years.
  const std::int64_t due = PumpingDelayDueTime(duration, unit);
  constexpr double kLongestNanoseconds = 1e18;
  // Converts back to nanoseconds: 500 ms gives 5,000,000 × 100 = 5e8 ns. A due time of zero or
  // more gives no wait.
  const double nanoseconds = due < 0 ? std::min(-static_cast<double>(due) * 100.0, kLongestNanoseconds) : 0.0;
  const Clock::time_point deadline = clock.now() + std::chrono::nanoseconds(static_cast<std::int64_t>(nanoseconds));
  for (;;) {
    // Events are dispatched before the deadline check, so even a zero wait processes the queue
    // once.
    window.ProcessPendingEvents();
    const auto left = deadline - clock.now();
    if (left <= Clock::duration::zero()) return true;
    // Sleeps at most 2 ms so that events queued meanwhile are dispatched soon after they arrive.
    clock.sleep(std::min<Clock::duration>(left, std::chrono::milliseconds(2)));
  }
}

}  // namespace vt
