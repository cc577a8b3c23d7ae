#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <new>

#include "platform/out_of_memory.h"
#include "text/codepage.h"

namespace vt {

namespace {

// Memory that runs out where nothing catches it still ends the program, but the user hears of it.
TEST(OutOfMemoryDeathTest, IsToldBeforeTheProgramEnds) {
  EXPECT_DEATH(
      {
        TellWhenMemoryRunsOut([](const Text& text) {
          std::fprintf(stderr, "told: %s\n", text.find(FromUtf8("内存不足")) == 0 ? "out of memory" : "?");
        });
        // As from a window procedure or a worker, which no exception may leave.
        const std::function<void()> allocate = [] { throw std::bad_alloc(); };
        [&]() noexcept { allocate(); }();
      },
      "told: out of memory");
}

}  // namespace

}  // namespace vt
