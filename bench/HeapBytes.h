#pragma once
// The heap bytes this process holds, as malloc counts them.

#include <cstddef>

namespace ReusoBench {

// Bytes of the heap's blocks in use (malloc's own rounding included).
std::size_t LiveHeapBytes();

}  // namespace ReusoBench
