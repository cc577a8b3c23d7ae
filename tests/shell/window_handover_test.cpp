#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "shell/window_handover.h"

namespace vt {

namespace {

// The window's thread is the test's; its "event queue" is a flag the wake hook raises.
class WindowHandoverTest : public ::testing::Test {
 protected:
  void TakeWakes(const std::function<bool()>& until) {
    while (!until()) {
      if (woken_.exchange(false)) handover_.RunWaiting();
      std::this_thread::yield();
    }
  }
  std::atomic<bool> woken_{false};
  WindowHandover handover_{[this] { woken_ = true; }};
};

TEST_F(WindowHandoverTest, AWorkersOperationRunsOnTheWindowsThreadWhileTheWorkerWaits) {
  std::thread::id ranOn;
  std::atomic<bool> returned{false};
  bool ran = false;
  std::thread worker([&] {
    ran = handover_.Run([&] { ranOn = std::this_thread::get_id(); });
    returned = true;
  });
  TakeWakes([&] { return returned.load(); });
  worker.join();
  EXPECT_TRUE(ran);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  bool direct = false;
  EXPECT_TRUE(handover_.Run([&] { direct = true; }));  // on the window's thread: at once
  EXPECT_TRUE(direct);
}

TEST_F(WindowHandoverTest, HeldOperationsWaitForTheReleaseAndClosedOnesAreDropped) {
  handover_.Hold();
  std::atomic<int> done{0};
  std::thread worker([&] {
    handover_.Run([] {});
    ++done;
  });
  while (!woken_) std::this_thread::yield();
  handover_.RunWaiting();  // held: nothing runs
  EXPECT_EQ(done, 0);
  handover_.Release();
  TakeWakes([&] { return done.load() == 1; });
  worker.join();

  std::atomic<bool> result{true};
  std::thread late([&] { result = handover_.Run([] { ADD_FAILURE() << "ran after the close"; }); });
  while (!woken_) std::this_thread::yield();
  handover_.Close();
  late.join();
  EXPECT_FALSE(result);
  EXPECT_FALSE(handover_.Run([] { ADD_FAILURE() << "ran after the close"; }));
}

// A fetch hands its rows over without waiting, then waits for its last batch: by then every
// batch before it has run, in order, on the window's thread.
TEST_F(WindowHandoverTest, PostedOperationsRunInOrderBeforeTheWorkersNextWaitedOne) {
  std::vector<int> order;
  std::atomic<bool> posted{false};
  std::atomic<bool> returned{false};
  std::thread worker([&] {
    for (int batch = 1; batch <= 3; ++batch) EXPECT_TRUE(handover_.Post([&order, batch] { order.push_back(batch); }));
    posted = true;
    handover_.Run([&] { order.push_back(4); });
    returned = true;
  });
  // The worker goes on while nothing of its was taken yet.
  while (!posted) std::this_thread::yield();
  EXPECT_TRUE(order.empty());
  TakeWakes([&] { return returned.load(); });
  worker.join();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));

  // Once the window is gone, what was posted and not yet taken is dropped, and more is refused.
  std::thread late([&] { EXPECT_TRUE(handover_.Post([] { ADD_FAILURE() << "ran after the close"; })); });
  late.join();
  handover_.Close();
  handover_.RunWaiting();
  EXPECT_FALSE(handover_.Post([] { ADD_FAILURE() << "ran after the close"; }));
}

}  // namespace

}  // namespace vt
