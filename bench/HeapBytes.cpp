// The heap in use as malloc itself counts it (mallinfo2): the bytes of the blocks handed out
// from the heap's arena and those mapped on their own. Nothing is replaced, so the
// benchmarks' allocations cost what they cost in the host.

#include "HeapBytes.h"

#include <malloc.h>

std::size_t ReusoBench::LiveHeapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}
