#pragma once
// Writing a whole buffer through a file descriptor, as the host's exports and extractions
// write their new files.

#include <cstddef>

namespace Vantor::Files {

// Writes the size bytes at data to the open descriptor, again where a signal interrupted a
// write; false when a write fails or writes nothing. The descriptor stays open.
bool WriteAll(int descriptor, const char* data, std::size_t size);

}  // namespace Vantor::Files
