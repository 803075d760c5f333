#pragma once
// The host's undo: before an operation changes memory that the host's undo must be able to
// restore, it saves the old content of those bytes.

#include <cstddef>

// Saves a copy of the size bytes at address, so that undoing the current operation writes
// them back. 0 on success; non-zero for a null address (nothing saved). Saving 0 bytes
// succeeds and saves nothing.
int UNDO_save_bytes(void* address, std::size_t size);
