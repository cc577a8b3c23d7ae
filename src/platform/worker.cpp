#include "platform/worker.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/memory_allocator.h"

namespace vt {

namespace {

// How long a thread that finished its routine waits for the next before it ends. Starting a
// thread costs milliseconds under Wine, and a fetch starts up to three in a row.
constexpr auto kIdleThreadLife = std::chrono::seconds(10);

std::atomic<int> running{0};

struct Threads {
  std::mutex mutex;
  std::condition_variable routineWaits;
  std::deque<std::function<void()>> routines;  // not yet taken by a thread
  std::size_t idle = 0;                        // threads waiting for a routine
};

// Never destroyed: idle threads may still wait on it while the program ends.
Threads& TheThreads() {
  static Threads* threads = [] {
    ConfigureMemoryAllocator();
    return new Threads;
  }();
  return *threads;
}

void Serve(Threads& threads) {
  std::unique_lock lock(threads.mutex);
  for (;;) {
    ++threads.idle;
    const bool given = threads.routineWaits.wait_for(lock, kIdleThreadLife, [&] { return !threads.routines.empty(); });
    --threads.idle;
    if (!given) return;
    std::function<void()> routine = std::move(threads.routines.front());
    threads.routines.pop_front();
    lock.unlock();
    routine();
    routine = nullptr;  // what the routine holds is let go before the count says it ended
    --running;
    lock.lock();
  }
}

}  // namespace

bool StartWorker(std::function<void()> routine) {
  Threads& threads = TheThreads();
  const std::lock_guard lock(threads.mutex);
  ++running;
  threads.routines.push_back(std::move(routine));
  if (threads.idle >= threads.routines.size()) {
    threads.routineWaits.notify_one();
    return true;
  }
  try {
    std::thread([&threads] { Serve(threads); }).detach();
    return true;
  } catch (const std::system_error&) {
    threads.routines.pop_back();
    --running;
    return false;
  }
}

int RunningWorkerCount() { return running; }

}  // namespace vt
