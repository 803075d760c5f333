/*
 * Keeps saved bytes on a process-wide stack; each undo step writes the newest record back and
 * drops it.
 */
#include "host/undo/UNDO.h"

#include <cstring>

#include "host/reference/HostCalls.h"
#include "host/reference/UndoLog.h"

namespace Vantor::Reference {

namespace {
std::vector<UndoRecord>& Log() {
    static auto* log = new std::vector<UndoRecord>();
    return *log;
}
}  // namespace

void UndoLog::Save(void* address, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(address);
    // The record owns a copy of the bytes but only the address of the target, which must still be
    // writable when undone.
    Log().push_back({address, {bytes, bytes + size}});
}

const std::vector<UndoRecord>& UndoLog::Records() {
    return Log();
}

bool UndoLog::UndoLast() {
    if (Log().empty()) {
        return false;
    }
    // Newest first matters when saves overlap: saved as 1, then as 2, a value returns to 2, then
    // 1.
    const UndoRecord& last = Log().back();
    std::memcpy(last.address, last.bytes.data(), last.bytes.size());
    Log().pop_back();
    return true;
}

void UndoLog::Clear() {
    Log().clear();
}

}  // namespace Vantor::Reference

int UNDO_save_bytes(void* address, std::size_t size) {
    Vantor::Reference::HostCalls::Count<"UNDO_save_bytes">();
    if (address == nullptr) {
        return 1;
    }
    if (size > 0) {
        Vantor::Reference::UndoLog::Save(address, size);
    }
    return 0;
}
