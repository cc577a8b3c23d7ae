#include "platform/memory_arenas.h"

namespace vt {

// The Windows process heap is one for all threads already.
void ShareMemoryArenasBetweenThreads() {}

}  // namespace vt
