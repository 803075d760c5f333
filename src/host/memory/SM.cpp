/*
 * Allocates and frees C and C++ storage, counting each call by name. Persistent blocks and C++
 * object blocks are also recorded in one shared HostBlocks under its mutex, while blocks from
 * SM_calloc and SM_string_copy are not. Object blocks leave the record in deallocate; the
 * persistent list only grows.
 */
#include "host/memory/SM.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_set>
#include <vector>

#include "host/memory/CppMemory.h"
#include "host/reference/HostCalls.h"

namespace {

// The host keeps every persistent block and every C++ object block it gave out,
// so they stay reachable for the life of the process even after the library
// that asked for them is unloaded.
struct HostBlocks {
    std::mutex guard;
    std::vector<void*> persistent;
    std::unordered_set<void*> objects;
};

HostBlocks& Blocks() {
    // Made on first use, which the language keeps thread-safe, and never deleted, so calls during
    // static destruction at exit still find the record and its mutex.
    static auto* blocks = new HostBlocks();
    return *blocks;
}

void* KeepPersistent(void* block) {
    if (block != nullptr) {
        std::lock_guard lock(Blocks().guard);
        Blocks().persistent.push_back(block);
    }
    return block;
}

char* CopyInto(void* block, const char* text, std::size_t length) {
    if (block != nullptr) {
        // The extra byte is the terminating zero, so block must hold length + 1 bytes: "abc"
        // copies 4.
        std::memcpy(block, text, length + 1);
    }
    return static_cast<char*>(block);
}

}  // namespace

void SM_free(void* memory) {
    Vantor::Reference::HostCalls::Count<"SM_free">();
    std::free(memory);
}

void* SM_calloc(std::size_t count, std::size_t size) {
    Vantor::Reference::HostCalls::Count<"SM_calloc">();
    // Zero counts and sizes are raised to 1, so a null result means that the allocation failed,
    // not that nothing was asked for.
    return std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
}

char* SM_string_copy(const char* text) {
    Vantor::Reference::HostCalls::Count<"SM_string_copy">();
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    return CopyInto(std::malloc(length + 1), text, length);
}

void* SM_calloc_persistent(std::size_t count, std::size_t size) {
    Vantor::Reference::HostCalls::Count<"SM_calloc_persistent">();
    return KeepPersistent(std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size));
}

char* SM_string_copy_persistent(const char* text) {
    Vantor::Reference::HostCalls::Count<"SM_string_copy_persistent">();
    if (text == nullptr) {
        return nullptr;
    }
    const std::size_t length = std::strlen(text);
    // A failed malloc passes through both helpers as null: it is neither recorded nor written to.
    return CopyInto(KeepPersistent(std::malloc(length + 1)), text, length);
}

namespace Vantor::Memory {

void* CppMemory::allocate(std::size_t size) {
    Reference::HostCalls::Count<"CppMemory::allocate">();
    void* block = ::operator new(size == 0 ? 1 : size);
    std::lock_guard lock(Blocks().guard);
    Blocks().objects.insert(block);
    return block;
}

void CppMemory::deallocate(void* memory) {
    Reference::HostCalls::Count<"CppMemory::deallocate">();
    if (memory == nullptr) {
        return;
    }
    {
        std::lock_guard lock(Blocks().guard);
        // The record goes before the memory does. Once released, the address may be given to
        // another thread's allocate, and a later erase would remove that new block's record.
        Blocks().objects.erase(memory);
    }
    ::operator delete(memory);
}

}  // namespace Vantor::Memory
