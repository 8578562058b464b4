#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/core/heap.h"

namespace {

// The allocator's thresholds are set wherever the C library is the GNU one:
// a test of the library that looked before any of its headers said which
// it was found none and left the heap as it was.
TEST(Heap, CanKeepFreedMemoryWithTheGnuCLibrary) {
#if defined(__GLIBC__)
    EXPECT_TRUE(heap::canKeepFreedMemory());
#else
    EXPECT_FALSE(heap::canKeepFreedMemory());
#endif
    heap::keepFreedMemory();
}

}  // namespace
