#include "platform/memory_allocator.h"

namespace vt {

// The Windows process heap is one for all threads already, and gives large blocks back to
// the system when they are freed.
void ConfigureMemoryAllocator() {}

}  // namespace vt
