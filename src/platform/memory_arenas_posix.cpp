#include "platform/memory_arenas.h"

#include <malloc.h>

namespace vt {

// One: the threads allocate in large blocks, rarely at the same moment, and a second arena
// still kept 10-40 MiB more at the peak of repeated fetches of a million records.
void ShareMemoryArenasBetweenThreads() { mallopt(M_ARENA_MAX, 1); }

}  // namespace vt
