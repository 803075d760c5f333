#pragma once
// The reference host's undo log: what UNDO_save_bytes saved, oldest first, and the undo
// that writes the newest saved bytes back.

#include <cstddef>
#include <vector>

namespace Vantor::Reference {

struct UndoRecord {
    void* address;
    std::vector<unsigned char> bytes;  // the content at address when it was saved
};

class UndoLog {
public:
    static void Save(void* address, std::size_t size);
    static const std::vector<UndoRecord>& Records();
    // Writes the newest record's bytes back to its address and drops it; false when the log
    // is empty. The memory must still be the caller's.
    static bool UndoLast();
    static void Clear();
};

}  // namespace Vantor::Reference
