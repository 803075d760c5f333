#pragma once
// The host's allocator for C++ objects that a library hands to the host and
// that live until the process ends (such as registered interface objects). The
// host keeps track of every block it gave out.

#include <cstddef>

namespace Vantor::Memory {

class CppMemory {
public:
    // Suitably aligned storage of size bytes; throws std::bad_alloc when none is left.
    static void* allocate(std::size_t size);
    // Gives a block from allocate back; null is ignored.
    static void deallocate(void* memory);
};

}  // namespace Vantor::Memory
