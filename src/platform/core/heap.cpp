#include "platform/core/heap.h"

// Included before the test below: it is the C library's own headers that
// say which library this is (__GLIBC__), and without one of them the test
// saw none and keepFreedMemory did nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace heap {

void keepFreedMemory() {
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the most the allocator takes) come from the heap
    // rather than from maps of their own, and the heap keeps up to 128 MB
    // free at its top. Fixed values: the allocator's own, which follow the
    // blocks freed, went back to the system after every large family read.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 128 * 1024 * 1024);
#endif
}

bool canKeepFreedMemory() {
#if defined(__GLIBC__)
    return true;
#else
    return false;
#endif
}

}  // namespace heap
