/*
 * Hands out numbered tickets and lets one worker run at a time: serving_ moves on when its ticket
 * finishes or lies in abandoned_, and every waiter is woken to check its turn again.
 */
#include "extract/fetch_queue.h"

namespace vt {

FetchQueue::Ticket FetchQueue::Enqueue() {
  std::lock_guard lock(mutex_);
  return next_++;
}

void FetchQueue::WaitForTurn(Ticket ticket) {
  std::unique_lock lock(mutex_);
  turnChanged_.wait(lock, [&] { return serving_ == ticket; });
}

void FetchQueue::Finish(Ticket ticket) {
  {
    std::lock_guard lock(mutex_);
    // Finishing a ticket that is not being served leaves the turn unchanged.
    if (serving_ != ticket) return;
    serving_ = ticket + 1;
    SkipAbandoned();
  }
  turnChanged_.notify_all();
}

void FetchQueue::Abandon(Ticket ticket) {
  {
    std::lock_guard lock(mutex_);
    abandoned_.insert(ticket);
    SkipAbandoned();
  }
  turnChanged_.notify_all();
}

void FetchQueue::SkipAbandoned() {
  while (abandoned_.erase(serving_) > 0) ++serving_;
}

}  // namespace vt
