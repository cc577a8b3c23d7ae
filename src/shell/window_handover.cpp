/*
 * Carries operations from worker threads to the window's thread and makes each worker wait until
 * its operation has run or been dropped. Run and Post queue a shared Task under mutex_ and call
 * the wake hook; RunWaiting then takes tasks one at a time on the window's thread, and Finish
 * reports the outcome on each task's own mutex and condition variable. Close stops the queue and
 * finishes every waiting task as not run. Hold keeps RunWaiting from taking tasks until Release,
 * which wakes the window's thread again if tasks are queued.
 */
#include "shell/window_handover.h"

namespace vt {

WindowHandover::WindowHandover(std::function<void()> wake)
    : wake_(std::move(wake)), windowThread_(std::this_thread::get_id()) {}

void WindowHandover::Finish(Task& task, bool ran) {
  {
    std::lock_guard lock(task.mutex);
    task.ran = ran;
    task.finished = true;
  }
  task.finishedChanged.notify_all();
}

bool WindowHandover::IsOpen() const {
  std::lock_guard lock(mutex_);
  return open_;
}

bool WindowHandover::Run(const std::function<void()>& operation) {
  if (std::this_thread::get_id() == windowThread_) {
    if (!IsOpen()) return false;
    operation();
    return true;
  }
  auto task = std::make_shared<Task>();
  task->operation = &operation;
  {
    // Woken under the lock, so the front end cannot be gone between the check and the wake.
    std::lock_guard lock(mutex_);
    if (!open_) return false;
    waiting_.push_back(task);
    wake_();
  }
  std::unique_lock lock(task->mutex);
  // The predicate covers a Finish that comes before this wait begins, as well as spurious wakeups.
  task->finishedChanged.wait(lock, [&] { return task->finished; });
  return task->ran;
}

bool WindowHandover::Post(std::function<void()> operation) {
  if (std::this_thread::get_id() == windowThread_) return Run(operation);
  auto task = std::make_shared<Task>();
  task->posted = std::move(operation);
  task->operation = &task->posted;
  std::lock_guard lock(mutex_);
  if (!open_) return false;
  waiting_.push_back(std::move(task));
  wake_();
  return true;
}

void WindowHandover::RunWaiting() {
  for (;;) {
    std::shared_ptr<Task> task;
    {
      std::lock_guard lock(mutex_);
      if (!open_ || held_ || waiting_.empty()) return;
      task = std::move(waiting_.front());
      waiting_.pop_front();
    }
    (*task->operation)();
    Finish(*task, true);
  }
}

void WindowHandover::Hold() {
  std::lock_guard lock(mutex_);
  held_ = true;
}

void WindowHandover::Release() {
  std::lock_guard lock(mutex_);
  held_ = false;
  if (!waiting_.empty()) wake_();
}

void WindowHandover::Close() {
  std::deque<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(mutex_);
    open_ = false;
    dropped.swap(waiting_);
  }
  for (const auto& task : dropped) Finish(*task, false);
}

}  // namespace vt
