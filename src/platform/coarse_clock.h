#pragma once

#include <chrono>
#include <cstdint>

namespace vt {

// A steady clock read in a few nanoseconds, at the price of ticks of a few milliseconds. For
// deadlines checked at every match of a search: the precise clock costs about 100 ns a read
// under Wine, which is milliseconds over a long list.
struct CoarseClock {
  using rep = std::int64_t;
  using period = std::milli;
  using duration = std::chrono::duration<rep, period>;
  using time_point = std::chrono::time_point<CoarseClock>;
  static constexpr bool is_steady = true;

  static time_point now() noexcept;
};

}  // namespace vt
