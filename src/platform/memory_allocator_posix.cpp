#include "platform/memory_allocator.h"

#include <malloc.h>

namespace vt {

namespace {

// Blocks from this size up get mappings of their own.
constexpr int kLargeBlock = 4 * 1024 * 1024;

}  // namespace

void ConfigureMemoryAllocator() {
  // One arena for all threads. The workers' threads outlive their routines, and memory a
  // fetch freed in one thread's arena stayed with that thread: over repeated fetches of a
  // million records, 45 MiB more at the peak (a second arena still kept 10-40 MiB more).
  mallopt(M_ARENA_MAX, 1);
  // Large blocks always mapped on their own, so that freeing one gives its memory back at
  // once, and growing one with realloc (Scintilla's document does) moves its pages instead of
  // copying them. Left to itself glibc raises this threshold to the largest block freed so
  // far, up to 32 MiB; blocks below it came from the shared heap and stayed there once freed:
  // 600-612 MiB at the peak of fetches of a million records after other texts, 556-566 with
  // this threshold.
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
}

}  // namespace vt
