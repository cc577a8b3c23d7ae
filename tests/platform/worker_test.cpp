#include "platform/worker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace vt {
namespace {

// Waits on a condition with a generous bound, so a fault fails the test instead of hanging it.
template <class Condition>
bool WaitUntil(Condition condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A fetch's worker starts the search of the second half and waits for it: a routine started
// while every thread is busy must get a thread of its own, or the two wait for ever.
TEST(Worker, RoutinesThatWaitForEachOtherEachGetAThread) {
  constexpr int kChain = 8;
  std::mutex mutex;
  std::condition_variable reached;
  int deepest = 0;
  std::function<void(int)> start = [&](int depth) {
    ASSERT_TRUE(StartWorker([&, depth] {
      if (depth < kChain) start(depth + 1);
      std::unique_lock lock(mutex);
      deepest = std::max(deepest, depth);
      reached.notify_all();
      // Each waits until the last one started after it has run.
      reached.wait(lock, [&] { return deepest == kChain; });
    }));
  };
  start(1);
  EXPECT_TRUE(WaitUntil([] { return RunningWorkerCount() == 0; }));
  EXPECT_EQ(deepest, kChain);
}

TEST(Worker, AThreadThatFinishedTakesTheNextRoutineAndTheCountFollowsTheRoutines) {
  std::mutex mutex;
  std::set<std::thread::id> threads;
  std::atomic<int> ran{0};
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(StartWorker([&] {
      const std::lock_guard lock(mutex);
      threads.insert(std::this_thread::get_id());
      ++ran;
    }));
    ASSERT_TRUE(WaitUntil([] { return RunningWorkerCount() == 0; }));
  }
  EXPECT_EQ(ran, 20);
  // One after another, the routines need one thread, not twenty.
  EXPECT_LT(threads.size(), 20u);

  // What a routine holds is let go before the count says it ended.
  auto held = std::make_shared<int>(0);
  std::weak_ptr<int> watched = held;
  ASSERT_TRUE(StartWorker([held = std::move(held)] {}));
  ASSERT_TRUE(WaitUntil([] { return RunningWorkerCount() == 0; }));
  EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace vt
