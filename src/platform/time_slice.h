#pragma once

#include <chrono>

namespace vt {

// About one frame: the slice in which long work hands its results to the window.
inline constexpr std::chrono::milliseconds kFrameTime{16};

// A slice of time for long work done in pieces: work goes on until the slice is over, then
// hands over what it has (or lets the window's thread take its events) and starts a new one.
// The results are those of the work done in one go; only when they reach the window changes.
class TimeSlice {
 public:
  using Clock = std::chrono::steady_clock;

  explicit TimeSlice(Clock::duration length = kFrameTime) : length_(length), end_(Clock::now() + length) {}
  bool Over() const { return Clock::now() >= end_; }
  void Restart() { end_ = Clock::now() + length_; }

 private:
  Clock::duration length_;
  Clock::time_point end_;
};

}  // namespace vt
