#pragma once

namespace vt {

// Sets the C library's allocator up for a program that holds a few texts of tens or hundreds
// of megabytes and frees them again. The first worker calls it, before the program reads its
// first long text (a worker reads the stored one).
void ConfigureMemoryAllocator();

}  // namespace vt
