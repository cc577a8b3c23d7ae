#pragma once

namespace vt {

// Keeps the C library's allocator from giving each worker thread an arena of its own. The
// workers' threads outlive their routines, and memory a fetch freed in one thread's arena
// stays with that thread: over repeated fetches of a million records, 45 MiB more at the peak.
void ShareMemoryArenasBetweenThreads();

}  // namespace vt
