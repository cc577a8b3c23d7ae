#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace vt {

// Carries out operations on the window's thread. From the window's thread an operation runs
// at once; from a worker it is queued, the window front end is woken to take the queue, and
// the worker waits until the window's thread has run it. Once closed (the window is gone)
// operations are dropped, waiting ones included, so a worker that outlives the window
// neither touches it nor blocks. Every handover is ordered by this class's own lock, as the
// thread checker can see.
class WindowHandover {
 public:
  // Made on the window's thread. The wake hook is called from a worker, under the lock while
  // the handover is open, and must only ask the window's thread to call RunWaiting soon.
  explicit WindowHandover(std::function<void()> wake);

  // Yields whether the operation ran.
  bool Run(const std::function<void()>& operation);
  // Queues the operation and returns at once; from the window's thread it runs at once. It
  // runs in order with the caller's later operations. Yields false when the window is gone.
  bool Post(std::function<void()> operation);
  bool IsOpen() const;

  // On the window's thread.
  void RunWaiting();
  void Close();
  // Workers' operations wait, also while the window's thread processes events, until released.
  void Hold();
  void Release();

 private:
  struct Task {
    const std::function<void()>* operation = nullptr;
    std::function<void()> posted;  // a posted operation, owned here
    std::mutex mutex;
    std::condition_variable finishedChanged;
    bool finished = false;
    bool ran = false;
  };
  static void Finish(Task& task, bool ran);

  std::function<void()> wake_;
  std::thread::id windowThread_;
  mutable std::mutex mutex_;
  bool open_ = true;
  bool held_ = false;
  std::deque<std::shared_ptr<Task>> waiting_;
};

// Runs the operation through the handover and yields its result: the empty value when it did
// not run because the window is gone.
template <class Operation>
auto RunForResult(WindowHandover& handover, Operation operation) -> decltype(operation()) {
  using Result = decltype(operation());
  if constexpr (std::is_void_v<Result>) {
    handover.Run(operation);
  } else {
    Result result{};
    handover.Run([&] { result = operation(); });
    return result;
  }
}

}  // namespace vt
