/*
 * Workers hand operations to the window's thread through a shared queue drained by the dispatcher.
 * Each waits on its task's own lock until the task is finished, or until Close drops it as not
 * run.
 */
#include "app/window_thread.h"

#include <QMetaObject>

namespace {

// The flags are set under the task's lock and the notify comes after it is released, so the
// waiting worker wakes to find finished already true.
void Finish(WindowThread::Task& task, bool ran) {
  {
    std::lock_guard lock(task.mutex);
    task.ran = ran;
    task.finished = true;
  }
  task.finishedChanged.notify_all();
}

}  // namespace

WindowThread::WindowThread(QObject* receiver)
    : dispatcher_(new WindowThreadDispatcher(queue_, receiver)), windowThread_(std::this_thread::get_id()) {}

bool WindowThread::IsOpen() const {
  std::lock_guard lock(queue_->mutex);
  return queue_->open;
}

bool WindowThread::Run(const std::function<void()>& operation) {
  // On the window's thread the operation runs directly: queuing it would wait on the very thread
  // that must run it, which would never finish.
  if (std::this_thread::get_id() == windowThread_) {
    if (!IsOpen()) return false;
    operation();
    return true;
  }
  auto task = std::make_shared<Task>();
  // Pointing at the caller's function is enough, because Run does not return until the task is
  // finished.
  task->operation = &operation;
  {
    // Posted under the lock, so the dispatcher cannot be gone between the check and the post.
    std::lock_guard lock(queue_->mutex);
    if (!queue_->open) return false;
    queue_->waiting.push_back(task);
    QMetaObject::invokeMethod(dispatcher_, "RunWaitingOperations", Qt::QueuedConnection);
  }
  std::unique_lock lock(task->mutex);
  task->finishedChanged.wait(lock, [&] { return task->finished; });
  return task->ran;
}

void WindowThreadDispatcher::RunWaitingOperations() {
  for (;;) {
    std::shared_ptr<WindowThread::Task> task;
    {
      std::lock_guard lock(queue_->mutex);
      // Held or closed, the loop stops taking tasks; Release posts a new call when tasks are
      // waiting, and Close finishes them as not run.
      if (!queue_->open || queue_->held || queue_->waiting.empty()) return;
      task = std::move(queue_->waiting.front());
      queue_->waiting.pop_front();
    }
    (*task->operation)();
    Finish(*task, true);
  }
}

void WindowThread::Hold() {
  std::lock_guard lock(queue_->mutex);
  queue_->held = true;
}

void WindowThread::Release() {
  std::lock_guard lock(queue_->mutex);
  queue_->held = false;
  if (!queue_->waiting.empty())
    QMetaObject::invokeMethod(dispatcher_, "RunWaitingOperations", Qt::QueuedConnection);
}

void WindowThread::Close() {
  std::deque<std::shared_ptr<Task>> dropped;
  {
    std::lock_guard lock(queue_->mutex);
    queue_->open = false;
    dropped.swap(queue_->waiting);
  }
  // Dropped tasks finish with ran false outside the queue's lock, so each blocked worker returns
  // false.
  for (const auto& task : dropped) Finish(*task, false);
}
