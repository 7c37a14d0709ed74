#include "foundations/memoryuse.h"

// The C library's own header comes first: __GLIBC__ is defined by it, not by
// the compiler, and without it both functions below would do nothing.
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memoryuse {

void keepFreedMemory()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB (the most the allocator accepts) come from the heap,
    // where they are used again once freed, rather than from a mapping of
    // their own, unmapped when freed and faulted in afresh on the next use:
    // the row pointer arrays, sort keys, reader and writer buffers.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    // The free memory at the heap's top is kept up to 1 GB, not given back
    // past 128 KB (nor past a threshold the allocator raises by itself).
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Room asked of the system in steps of 4 MB.
    mallopt(M_TOP_PAD, 4 << 20);
#endif
}

void giveBackFreedMemory()
{
#if defined(__GLIBC__)
    // Every whole free page of the heaps goes back, wherever it lies, not
    // only the heap's top.
    malloc_trim(0);
#endif
}

} // namespace memoryuse
